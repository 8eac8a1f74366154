// The Velvik framework: the one header applications include.
#pragma once

// One clear message instead of pages of errors from the headers below.
#if defined(_MSVC_LANG)
#define VELVIK_CPLUSPLUS _MSVC_LANG
#else
#define VELVIK_CPLUSPLUS __cplusplus
#endif
#if VELVIK_CPLUSPLUS < 202002L
#error "Velvik needs C++20: compile with -std=c++20 or later (CMake: target_compile_features(... cxx_std_20))"
#endif
#undef VELVIK_CPLUSPLUS

#include "velvik/types.h"
#include "velvik/window/state.h"
#include "velvik/window/lifecycle.h"
#include "velvik/window/wndproc.h"
#include "velvik/window/view.h"
#include "velvik/random.h"
#include "velvik/particles/particles.h"
#include "velvik/render/recorder.h"
#include "velvik/render/projection.h"
#include "velvik/render/primitives.h"
#include "velvik/render/billboard.h"
#include "velvik/render/version.h"
#include "velvik/render/text.h"
#include "velvik/texture/tga.h"
#include "velvik/texture/slots.h"
#include "velvik/window/imagebutton.h"
#include "velvik/window/statusbar.h"
