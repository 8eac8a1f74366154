// BitmapToRegion keeps nothing but the region it returns, seen in our layer's handle table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/imagebutton/bmp_fixture.h"
#include "tests/imagebutton/handle_check.h"
#include "tests/support/window_fixture.h"
#include "velvik/velvik.h"

using namespace velvik;
using ib_test::Pic;

namespace {

TEST(RegionLeaks, FailuresAndSuccessesKeepNothingButTheRegion) {
  // Warming up first keeps lazily made shared objects out of the bracketed range.
  ib_test::WarmUpSharedObjects();
  const std::string dir = velvik_test::ScratchDir();
  const std::string garbage = dir + "/garbage.bmp";
  ASSERT_TRUE(ib_test::WriteFile(garbage, {'B', 'M', 1, 2, 3}));
  // A missing file, a truncated BMP and a directory must each fail and leave no handle behind.
  for (const std::string& name : {dir + "/missing.bmp", garbage, dir}) {
    SCOPED_TRACE(name);
    const HANDLE before = ib_test::HandleMarker();
    EXPECT_EQ(BitmapToRegion(name.c_str(), BUTTON_TRANSCOLOR, 1), nullptr);
    EXPECT_TRUE(ib_test::LiveHandlesBetween(before, ib_test::HandleMarker()).empty());
  }
  // A success keeps only the region it returns.
  Pic pic(300, 4, 0x000000);
  // Keying the odd columns of row 2 splits it into 150 one-pixel runs, so the region is built from
  // many rectangles.
  for (int x = 1; x < 300; x += 2) pic.at(x, 2) = ib_test::kKey;
  const std::string path = dir + "/pic.bmp";
  ASSERT_TRUE(ib_test::WriteBmp(path, pic, 24));
  const HANDLE before = ib_test::HandleMarker();
  const HRGN r = BitmapToRegion(path.c_str(), BUTTON_TRANSCOLOR, BUTTON_TOLERANCE);
  // Exactly one live handle between the markers, and it is the returned region.
  EXPECT_EQ(ib_test::LiveHandlesBetween(before, ib_test::HandleMarker()), std::vector<HANDLE>{r});
  DeleteObject(r);
}

}  // namespace
