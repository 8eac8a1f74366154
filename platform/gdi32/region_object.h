// Internal to the layer: the object behind a region handle, a pixman region.
#pragma once

#include <pixman.h>

#include "platform/handles.h"

namespace platform {

struct RegionObject : HandleObject {
  static constexpr Kind kKind = Kind::Region;
  RegionObject() { pixman_region32_init(&region); }
  ~RegionObject() override { pixman_region32_fini(&region); }
  RegionObject(const RegionObject&) = delete;
  RegionObject& operator=(const RegionObject&) = delete;

  pixman_region32_t region;
};

}  // namespace platform
