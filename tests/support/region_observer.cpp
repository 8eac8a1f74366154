/*
 * Hands the observer to the layer's own region-data hook and returns the previous observer.
 */
#include "tests/support/region_observer.h"

#include "platform/testing.h"

namespace velvik_test {

RegionDataObserver SetRegionDataObserver(RegionDataObserver observer) {
  return platform::SetRegionDataObserver(std::move(observer));
}

}  // namespace velvik_test
