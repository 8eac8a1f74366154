// The Velvik framework: the one header applications include.
#pragma once

#include "velvik/types.h"
#include "velvik/window/state.h"
#include "velvik/window/lifecycle.h"
#include "velvik/window/wndproc.h"
#include "velvik/window/view.h"
