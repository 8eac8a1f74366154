// BitmapToRegion on pictures written to disk: key colour and tolerance, whole pictures,
// batches of at most 2000 rectangles, the growing buffer, every file depth, failures.
#include <gtest/gtest.h>

#include <vector>

#include "tests/imagebutton/bmp_fixture.h"
#include "tests/support/region_observer.h"
#include "tests/support/window_fixture.h"
#include "velvik/velvik.h"

using namespace velvik;
using ib_test::Pic;

namespace {

// What ExtCreateRegion was given, batch by batch.
struct Batch {
  DWORD bytes;
  RGNDATAHEADER header;
  std::vector<RECT> rects;
};

class RegionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = velvik_test::ScratchDir();
    previous_ = velvik_test::SetRegionDataObserver([this](const RGNDATA* data, DWORD bytes) {
      Batch b{bytes, data->rdh, {}};
      const auto* r = reinterpret_cast<const RECT*>(data->Buffer);
      b.rects.assign(r, r + data->rdh.nCount);
      batches_.push_back(std::move(b));
    });
  }
  void TearDown() override {
    velvik_test::SetRegionDataObserver(previous_);
    for (HRGN r : made_) DeleteObject(r);
  }

  // Writes the picture and builds its region with the buttons' key colour unless told otherwise.
  HRGN Region(const Pic& pic, int bits = 24, COLORREF key = BUTTON_TRANSCOLOR, std::uint8_t tolerance = BUTTON_TOLERANCE) {
    const std::string path = dir_ + "/pic" + std::to_string(count_++) + ".bmp";
    EXPECT_TRUE(ib_test::WriteBmp(path, pic, bits));
    batches_.clear();
    const HRGN r = BitmapToRegion(path.c_str(), key, tolerance);
    if (r) made_.push_back(r);
    return r;
  }

  // Every pixel of the picture (and a frame around it) lies in the region exactly when `inside` says so.
  template <class F>
  static void ExpectShape(HRGN r, int w, int h, F inside) {
    int wrong = 0;
    for (int y = -1; y <= h; ++y)
      for (int x = -1; x <= w; ++x) {
        const bool expected = x >= 0 && y >= 0 && x < w && y < h && inside(x, y);
        if ((PtInRegion(r, x, y) != FALSE) != expected && ++wrong <= 5)
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") should be " << (expected ? "in" : "out");
      }
    EXPECT_EQ(wrong, 0);
  }

  std::size_t TotalRects() const {
    std::size_t n = 0;
    for (const Batch& b : batches_) n += b.rects.size();
    return n;
  }

  std::string dir_;
  int count_ = 0;
  std::vector<Batch> batches_;
  std::vector<HRGN> made_;
  velvik_test::RegionDataObserver previous_;
};

TEST_F(RegionTest, KeyColourRangeReachesUpwardsByTheTolerance) {
  struct Case {
    COLORREF key;
    std::uint8_t tolerance;
    std::uint32_t pixel;  // 0xRRGGBB
    bool transparent;
  } cases[] = {
      {RGB(255, 0, 255), 1, 0xFF00FF, true},
      {RGB(255, 0, 255), 1, 0xFF01FF, true},   // green one above the key
      {RGB(255, 0, 255), 1, 0xFE00FF, false},  // red one below: the range does not reach down
      {RGB(255, 0, 255), 1, 0xFF02FF, false},  // green two above
      {RGB(255, 0, 255), 1, 0xFF00FE, false},
      {RGB(255, 0, 255), 0, 0xFF01FF, false},
      {RGB(255, 0, 255), 10, 0xFF0AFF, true},  // 255 + 10 stays 255 for red and blue
      {RGB(255, 0, 255), 10, 0xFF0BFF, false},
      {RGB(10, 20, 30), 5, 0x0F191E, true},    // RGB(15, 25, 30)
      {RGB(10, 20, 30), 5, 0x10141E, false},   // red 16
      {RGB(10, 20, 30), 255, 0xFFFFFF, true},  // the sum is capped at 255
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << "key " << c.key << " pixel " << c.pixel << std::dec
                                      << " tolerance " << int{c.tolerance});
    // The pixel under test between two opaque black ones.
    Pic pic(3, 1, 0x000000);
    pic.at(1, 0) = c.pixel;
    const HRGN r = Region(pic, 24, c.key, c.tolerance);
    ASSERT_NE(r, HRGN{});
    ExpectShape(r, 3, 1, [&](int x, int) { return x != 1 || !c.transparent; });
    EXPECT_EQ(TotalRects(), c.transparent ? 2u : 1u);
  }
}

TEST_F(RegionTest, WholePictures) {
  {
    SCOPED_TRACE("no key colour: one rectangle per row");
    Pic pic(37, 9, 0x336699);
    const HRGN r = Region(pic);
    ASSERT_NE(r, HRGN{});
    std::vector<RECT> rects;
    for (const Batch& b : batches_) rects.insert(rects.end(), b.rects.begin(), b.rects.end());
    ASSERT_EQ(rects.size(), 9u);
    for (int y = 0; y < 9; ++y) {
      EXPECT_EQ(rects[y].left, 0);
      EXPECT_EQ(rects[y].top, y);
      EXPECT_EQ(rects[y].right, 37);
      EXPECT_EQ(rects[y].bottom, y + 1);
    }
    RECT box;
    EXPECT_EQ(GetRgnBox(r, &box), SIMPLEREGION);  // the rows join into one rectangle
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 37);
    EXPECT_EQ(box.bottom, 9);
  }
  {
    SCOPED_TRACE("only the key colour: a region without rectangles");
    Pic pic(20, 6, ib_test::kKey);
    const HRGN r = Region(pic);
    ASSERT_NE(r, HRGN{});
    RECT box;
    EXPECT_EQ(GetRgnBox(r, &box), NULLREGION);
    ASSERT_EQ(batches_.size(), 1u);  // the final flush, empty
    EXPECT_EQ(batches_[0].header.nCount, 0u);
    EXPECT_EQ(batches_[0].header.rcBound.left, 2147483647);
    EXPECT_EQ(batches_[0].header.rcBound.right, 0);
  }
}

TEST_F(RegionTest, WideAlternatingColumnsFlushEveryRowAndUniteRight) {
  const int w = 4000, h = 3;
  Pic pic(w, h, 0x204060);
  for (int y = 0; y < h; ++y)
    for (int x = 1; x < w; x += 2) pic.at(x, y) = ib_test::kKey;
  const HRGN r = Region(pic);
  ASSERT_NE(r, HRGN{});

  // A full batch of 2000 one-pixel rectangles per row, then the final, empty flush.
  ASSERT_EQ(batches_.size(), static_cast<std::size_t>(h) + 1);
  for (int y = 0; y < h; ++y) {
    const Batch& b = batches_[y];
    SCOPED_TRACE(y);
    EXPECT_EQ(b.header.dwSize, 32u);
    EXPECT_EQ(b.header.iType, RDH_RECTANGLES);
    EXPECT_EQ(b.header.nCount, 2000u);
    EXPECT_EQ(b.bytes, 32u + 16u * 2000u);  // the buffer grew to room for 2000 and no further
    EXPECT_EQ(b.header.rcBound.left, 0);
    EXPECT_EQ(b.header.rcBound.top, y);
    EXPECT_EQ(b.header.rcBound.right, w - 1);
    EXPECT_EQ(b.header.rcBound.bottom, y + 1);
    EXPECT_EQ(b.rects[1999].left, w - 2);
  }
  EXPECT_EQ(batches_.back().header.nCount, 0u);
  ExpectShape(r, w, h, [](int x, int) { return x % 2 == 0; });
}

TEST_F(RegionTest, BufferGrowsInStepsOfAllocUnit) {
  struct Case {
    int runs;        // opaque one-pixel runs in the single row
    DWORD roomSeen;  // rectangles the buffer has room for at the final flush
  } cases[] = {{1, 100}, {100, 100}, {101, 200}, {250, 300}, {1999, 2000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.runs);
    Pic pic(2 * c.runs, 1, ib_test::kKey);
    for (int i = 0; i < c.runs; ++i) pic.at(2 * i, 0) = 0x000000;
    ASSERT_NE(Region(pic), HRGN{});
    ASSERT_EQ(batches_.size(), 1u);
    EXPECT_EQ(batches_[0].header.nCount, static_cast<DWORD>(c.runs));
    EXPECT_EQ(batches_[0].bytes, 32 + 16 * c.roomSeen);
  }
}

TEST_F(RegionTest, SameShapeFromEveryFileDepth) {
  // Colours whose 5-bit channels survive a 16-bit file exactly.
  const std::uint32_t colours[] = {ib_test::kKey, 0x000000, 0x840084, 0xFFFFFF, 0x00FF00, 0xFF0000, 0x0000FF};
  for (int bits : {1, 4, 8, 16, 24, 32}) {
    SCOPED_TRACE(bits);
    const int ncolours = bits == 1 ? 2 : 7;
    Pic pic(13, 5);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 13; ++x) pic.at(x, y) = colours[(x * 3 + y * 5) % ncolours];
    const HRGN r = Region(pic, bits);
    ASSERT_NE(r, HRGN{});
    ExpectShape(r, 13, 5, [&](int x, int y) { return pic.at(x, y) != ib_test::kKey; });
  }
}

TEST_F(RegionTest, FailuresReturnZero) {
  const std::string garbage = dir_ + "/garbage.bmp";
  ASSERT_TRUE(ib_test::WriteFile(garbage, {'B', 'M', 1, 2, 3}));
  for (const std::string& name : {dir_ + "/missing.bmp", garbage, dir_}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(BitmapToRegion(name.c_str(), BUTTON_TRANSCOLOR, 1), HRGN{});
    EXPECT_TRUE(batches_.empty());
  }
}

}  // namespace
