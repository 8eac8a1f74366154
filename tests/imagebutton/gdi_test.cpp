// The layer's GDI, kernel and window-property services the buttons use: blits converting
// every depth, clipping, DIB sections, region buffers, movable memory, properties and
// window regions.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/imagebutton/bmp_fixture.h"
#include "tests/imagebutton/handle_check.h"
#include "tests/support/window_fixture.h"
#include "velvik/velvik.h"

using namespace velvik;
using ib_test::Pic;

namespace {

// A 32-bit section of w x h in a memory device context.
struct Section {
  HDC dc = 0;
  HBITMAP bmp = 0;
  HGDIOBJ old = 0;
  std::uint32_t* bits = nullptr;
  int w = 0, h = 0;
  Section(int width, int height, std::uint32_t fill) : w(width), h(height) {
    BITMAPINFO bi = {};
    // Positive height makes the rows bottom-up, which At relies on when it flips y; 40 is the
    // header size, followed by one plane, 32 bits and no compression.
    bi.bmiHeader = {40, width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* p = nullptr;
    dc = CreateCompatibleDC(0);
    bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &p, 0, 0);
    // The pixels belong to the section, so bits stays valid only until the destructor deletes bmp.
    bits = static_cast<std::uint32_t*>(p);
    // The DC's previous bitmap is kept so the destructor can select it back before deleting bmp.
    old = SelectObject(dc, bmp);
    // The fill includes the top byte, which At masks off: 0xDEADBEEF reads back as 0xADBEEF.
    for (int i = 0; i < w * h; ++i) bits[i] = fill;
  }
  ~Section() {
    // Selecting the old bitmap first means bmp is no longer in the DC when it is deleted.
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
  // Pixel (x, y), y from the top, as 0xRRGGBB.
  std::uint32_t At(int x, int y) const { return bits[static_cast<std::size_t>(h - 1 - y) * w + x] & 0xFFFFFF; }
};

// Each depth is written to disk, loaded as a section of that depth, blitted into a 32-bit section
// and compared pixel by pixel, so the blit must convert every depth.
TEST(BitBlt, ConvertsEveryDepthThroughTablesAndMasks) {
  const std::string dir = velvik_test::ScratchDir();
  const std::uint32_t colours[] = {0x000000, 0xFFFFFF, 0x840084, 0xFF00FF, 0x00FF00, 0x0084FF, 0xFF8400};
  for (int bits : {1, 4, 8, 16, 24, 32}) {
    SCOPED_TRACE(bits);
    // A 1-bit file holds only two colours, so the pattern then uses only black and white.
    const int n = bits == 1 ? 2 : 7;
    Pic pic(11, 4);  // 11 pixels: rows that are not a whole number of bytes
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 11; ++x) pic.at(x, y) = colours[(x + 2 * y) % n];
    const std::string path = dir + "/b" + std::to_string(bits) + ".bmp";
    ASSERT_TRUE(ib_test::WriteBmp(path, pic, bits));
    // LR_CREATEDIBSECTION keeps the file's own depth instead of converting at load time.
    const HBITMAP src = static_cast<HBITMAP>(LoadImageA(0, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_NE(src, nullptr);
    const HDC srcDc = CreateCompatibleDC(0);
    const HGDIOBJ old = SelectObject(srcDc, src);
    ASSERT_NE(old, nullptr);

    // A pixel the blit leaves unwritten keeps 0xADBEEF, which matches none of the colours.
    Section dst(11, 4, 0xDEADBEEF);
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 11, 4, srcDc, 0, 0, SRCCOPY));
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 11; ++x) EXPECT_EQ(dst.At(x, y), pic.at(x, y)) << x << "," << y;

    // Getting src back proves it was the bitmap selected during the blit.
    EXPECT_EQ(SelectObject(srcDc, old), src);
    DeleteDC(srcDc);
    DeleteObject(src);
  }
}

// Source pixel (x, y) is 0x010000 * (x + 1) + y, unique per pixel: (2, 3) is 0x030003.
TEST(BitBlt, ClipsToBothSurfaces) {
  Section src(4, 4, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) src.bits[(3 - y) * 4 + x] = static_cast<std::uint32_t>(0x010000 * (x + 1) + y);
  struct Case {
    int x, y, w, h, sx, sy;
  } cases[] = {{-2, -1, 10, 10, 0, 0}, {3, 2, 10, 10, 0, 0}, {0, 0, 10, 10, -1, -2}, {1, 1, 2, 2, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << " " << c.y << " " << c.sx << " " << c.sy);
    // A fresh 5 x 5 destination each time, larger than the 4 x 4 source, so both surfaces clip.
    Section dst(5, 5, 0x00ABCDEF);
    ASSERT_TRUE(BitBlt(dst.dc, c.x, c.y, c.w, c.h, src.dc, c.sx, c.sy, SRCCOPY));
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x) {
        // Destination (x, y) takes source (x - c.x + c.sx, y - c.y + c.sy) when both lie inside.
        const int sx = x - c.x + c.sx, sy = y - c.y + c.sy;
        // For the first case, destination (0, 0) takes source (2, 1); destination (2, 4) would
        // need source (4, 5) and keeps the fill.
        const bool copied = x >= c.x && y >= c.y && x < c.x + c.w && y < c.y + c.h && sx >= 0 && sy >= 0 && sx < 4 && sy < 4;
        EXPECT_EQ(dst.At(x, y), copied ? src.At(sx, sy) : 0xABCDEFu) << x << "," << y;
      }
  }
  EXPECT_FALSE(BitBlt(src.dc, 0, 0, 1, 1, src.dc, 0, 0, 0x00EE0086));  // only SRCCOPY
  // An unknown source handle makes the blit fail.
  EXPECT_FALSE(BitBlt(src.dc, 0, 0, 1, 1, reinterpret_cast<HDC>(0x7777), 0, 0, SRCCOPY));
}

TEST(DibSection, ColourTableAndPlaceholderBitmap) {
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD colors[3];
  } info = {{40, 8, 2, 1, 4, BI_RGB, 0, 0, 0, 3, 0}, {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}}};
  void* bits = nullptr;
  const HBITMAP bmp = CreateDIBSection(0, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, 0, 0);
  ASSERT_NE(bmp, nullptr);
  BITMAP bm;
  ASSERT_EQ(GetObjectA(bmp, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmBits, bits);
  EXPECT_EQ(bm.bmWidthBytes, 4);
  EXPECT_EQ(bm.bmBitsPixel, 4);

  const HDC dc = CreateCompatibleDC(0);
  // A new memory DC already holds a placeholder bitmap, which the first selection hands back.
  const HGDIOBJ placeholder = GetCurrentObject(dc, OBJ_BITMAP);
  EXPECT_NE(placeholder, nullptr);
  EXPECT_EQ(SelectObject(dc, bmp), placeholder);
  RGBQUAD got[256] = {};
  // Asking for 256 entries returns only the three present; RGBQUAD stores blue, green, red, so
  // entry 2, {7, 8, 9}, has red 9.
  EXPECT_EQ(GetDIBColorTable(dc, 0, 256, got), 3u);
  EXPECT_EQ(got[2].rgbRed, 9);
  // Start 1, count 1 copies entry 1, {4, 5, 6}, into got[0], whose blue is 4.
  EXPECT_EQ(GetDIBColorTable(dc, 1, 1, got), 1u);
  EXPECT_EQ(got[0].rgbBlue, 4);
  EXPECT_EQ(SelectObject(dc, placeholder), bmp);
  EXPECT_TRUE(DeleteDC(dc));
  // The handle is gone after the first delete.
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(GetDC(0)));  // not a memory device context
  DeleteObject(bmp);

  BITMAPINFO bad = {};
  bad.bmiHeader = {40, 4, -4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};  // top-down: not supported
  // bits is set non-null first so the test shows that failure clears it.
  bits = &bad;
  EXPECT_EQ(CreateDIBSection(0, &bad, DIB_RGB_COLORS, &bits, 0, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
}

TEST(Regions, RejectMalformedBuffersAndUnite) {
  struct {
    RGNDATAHEADER h;
    RECT r[3];
  } buf = {{32, RDH_RECTANGLES, 3, 0, {0, 0, 10, 10}}, {{0, 0, 2, 1}, {5, 5, 5, 9}, {8, 0, 10, 2}}};
  const auto* data = reinterpret_cast<const RGNDATA*>(&buf);
  // Header 32 plus three 16-byte rectangles is 80 bytes, one more than the size given.
  EXPECT_EQ(ExtCreateRegion(nullptr, sizeof buf - 1, data), nullptr);  // three rectangles do not fit
  // Any type other than RDH_RECTANGLES is refused.
  buf.h.iType = 2;
  EXPECT_EQ(ExtCreateRegion(nullptr, sizeof buf, data), nullptr);
  buf.h.iType = RDH_RECTANGLES;
  // A header size other than 32 is refused.
  buf.h.dwSize = 40;
  EXPECT_EQ(ExtCreateRegion(nullptr, sizeof buf, data), nullptr);
  buf.h.dwSize = 32;
  // Ten bytes do not hold even the header.
  EXPECT_EQ(ExtCreateRegion(nullptr, 10, data), nullptr);

  const HRGN a = ExtCreateRegion(nullptr, sizeof buf, data);  // the empty middle one is skipped
  ASSERT_NE(a, nullptr);
  const HRGN b = CreateRectRgn(1, 0, 9, 1);
  // Row 0 becomes [0, 2) ∪ [1, 9) ∪ [8, 10) = [0, 10), while row 1 has only [8, 10), so the union
  // is not a single rectangle.
  EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), COMPLEXREGION);
  // Running x from -1 to 10 checks both edges of row 0.
  for (int x = -1; x <= 10; ++x) EXPECT_EQ(PtInRegion(a, x, 0) != FALSE, x >= 0 && x < 10) << x;
  EXPECT_TRUE(PtInRegion(a, 9, 1));
  // (5, 5) would lie in the skipped empty rectangle.
  EXPECT_FALSE(PtInRegion(a, 5, 5));
  EXPECT_EQ(CombineRgn(a, a, reinterpret_cast<HRGN>(0x9999), RGN_OR), ERROR);
  // XOR yields ERROR.
  EXPECT_EQ(CombineRgn(a, a, b, RGN_XOR), ERROR);
  DeleteObject(a);
  DeleteObject(b);
  EXPECT_FALSE(PtInRegion(a, 0, 0));  // gone
}

TEST(GlobalMemory, MovableBlocksKeepTheirContentsWhenGrowing) {
  const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 32);
  ASSERT_NE(h, nullptr);
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 32; ++i) p[i] = static_cast<unsigned char>(i);
  EXPECT_EQ(GlobalReAlloc(h, 1 << 20, 0), nullptr);  // locked, and not allowed to move
  EXPECT_FALSE(GlobalUnlock(h));                  // no lock left
  // Unlocked and allowed to move, the block grows under the same handle; GMEM_ZEROINIT zeroes the
  // new tail, checked at its last byte.
  EXPECT_EQ(GlobalReAlloc(h, 1 << 20, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
  EXPECT_EQ(GlobalSize(h), static_cast<SIZE_T>(1 << 20));
  p = static_cast<unsigned char*>(GlobalLock(h));
  for (int i = 0; i < 32; ++i) EXPECT_EQ(p[i], i);
  EXPECT_EQ(p[(1 << 20) - 1], 0);
  GlobalUnlock(h);
  // GlobalFree returns null on success.
  EXPECT_EQ(GlobalFree(h), nullptr);
  EXPECT_EQ(GlobalLock(h), nullptr);
  // A second free returns the handle itself, the failure value.
  EXPECT_EQ(GlobalFree(h), h);
}

class ChildWindowTest : public velvik_test::GLTest {
 protected:
  static ATOM RegisterPlain() {
    // Static, so the class is registered once per process and shared by every test of the fixture.
    static ATOM atom = 0;
    if (!atom) {
      WNDCLASSA wc = {};
      wc.lpfnWndProc = DefWindowProcA;
      wc.lpszClassName = "test plain child";
      atom = RegisterClassA(&wc);
    }
    return atom;
  }
  HWND Child(int x, int y, int w, int h, UINT id) {
    RegisterPlain();
    // For a child window the HMENU argument carries the control identifier.
    return CreateWindowExA(0, "test plain child", "", WS_CHILD | WS_VISIBLE, x, y, w, h, HWindow, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
  }
};

TEST_F(ChildWindowTest, IdentifierParentPlacementAndProperties) {
  const HWND c = Child(10, 20, 30, 40, 77);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(GetDlgCtrlID(c), 77);
  EXPECT_EQ(GetParent(c), HWindow);
  // The top-level window has identifier 0 and no parent.
  EXPECT_EQ(GetDlgCtrlID(HWindow), 0);
  EXPECT_EQ(GetParent(HWindow), nullptr);
  // MoveWindow positions a child relative to its parent's client area, so the checks subtract the
  // client origin in screen coordinates.
  ASSERT_TRUE(MoveWindow(c, 5, 6, 7, 8, FALSE));
  RECT r, p;
  GetWindowRect(c, &r);
  POINT o = {0, 0};
  ClientToScreen(HWindow, &o);
  EXPECT_EQ(r.left - o.x, 5);
  EXPECT_EQ(r.top - o.y, 6);
  EXPECT_EQ(r.right - r.left, 7);
  EXPECT_EQ(r.bottom - r.top, 8);
  GetClientRect(c, &p);
  // With no border styles the client area is as wide as the window.
  EXPECT_EQ(p.right, 7);

  // The value is stored as a handle-sized cookie and compared, never dereferenced.
  EXPECT_TRUE(SetPropA(c, "NormalBitmap", reinterpret_cast<HANDLE>(0x55)));
  EXPECT_EQ(GetPropA(c, "NORMALBITMAP"), reinterpret_cast<HANDLE>(0x55));  // names are case-insensitive
  EXPECT_EQ(GetPropA(c, "OTHER"), nullptr);
  EXPECT_EQ(GetPropA(HWindow, "NORMALBITMAP"), nullptr);  // per window
  EXPECT_EQ(RemovePropA(c, "normalbitmap"), reinterpret_cast<HANDLE>(0x55));
  EXPECT_EQ(RemovePropA(c, "normalbitmap"), nullptr);
  // Setting a property on an unknown window fails.
  EXPECT_FALSE(SetPropA(reinterpret_cast<HWND>(0x4242), "X", reinterpret_cast<HANDLE>(1)));
  DestroyWindow(c);
  // A destroyed window reports identifier 0.
  EXPECT_EQ(GetDlgCtrlID(c), 0);
}

TEST_F(ChildWindowTest, TheWindowOwnsItsRegion) {
  // Objects the layer makes lazily and keeps would otherwise appear between the markers as leaks.
  ib_test::WarmUpSharedObjects();
  const HANDLE before = ib_test::HandleMarker();
  const HWND c = Child(0, 0, 10, 10, 1);
  const HRGN first = CreateRectRgn(0, 0, 5, 5);
  const HRGN second = CreateRectRgn(2, 2, 4, 4);
  EXPECT_EQ(SetWindowRgn(c, reinterpret_cast<HRGN>(0x9999), FALSE), 0);  // not a region
  ASSERT_NE(SetWindowRgn(c, first, FALSE), 0);
  ASSERT_NE(SetWindowRgn(c, second, FALSE), 0);
  // SetWindowRgn takes ownership and deletes the region it replaces.
  EXPECT_EQ(GetRgnBox(first, nullptr), ERROR);  // the replaced region was deleted
  // An empty region that GetWindowRgn overwrites with a copy of the window's region.
  const HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(c, copy), SIMPLEREGION);
  EXPECT_TRUE(PtInRegion(copy, 3, 3));
  EXPECT_FALSE(PtInRegion(copy, 1, 1));
  DeleteObject(copy);
  DestroyWindow(c);
  EXPECT_FALSE(PtInRegion(second, 3, 3));  // deleted with the window
  // The child, both regions and the copy were all made between the markers, and none of them
  // remains alive.
  EXPECT_TRUE(ib_test::LiveHandlesBetween(before, ib_test::HandleMarker()).empty());
}

}  // namespace
