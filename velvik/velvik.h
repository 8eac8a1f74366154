// The Velvik framework: the one header applications include.
#pragma once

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
