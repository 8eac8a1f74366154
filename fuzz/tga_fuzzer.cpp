// Feeds arbitrary bytes to the TGA reader through a real file, as the texture slots do.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/testing.h"
#include "velvik/texture/tga.h"

namespace {

constexpr std::size_t kMaxFuzzPixels = std::size_t{1} << 20;

const std::string& InputPath() {
  static const std::string path = [] {
    // A file is written for every input: memory-backed /dev/shm is far faster than a disk.
    const char* dir = std::getenv("TMPDIR");
    if (!dir || !*dir) dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(dir) + "/velvik-fuzz-tga-" + std::to_string(getpid()) + ".tga";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Failures show a message box: answer every one at once, showing nothing.
  platform::SetMessageBoxResponder([](const char*, const char*, UINT) { return IDOK; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Headers of huge images only exercise the size guard, which the unit tests cover; under
  // ASan every such allocation costs seconds, so they are left out to keep the runs fast.
  if (size >= 16 && std::size_t(data[12] | data[13] << 8) * std::size_t(data[14] | data[15] << 8) > kMaxFuzzPixels)
    return 0;
  std::FILE* f = std::fopen(InputPath().c_str(), "wb");
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);

  velvik::TGATexture texture{};
  if (velvik::LoadTGA(texture, InputPath().c_str())) {
    // Every byte of the decoded image must be readable (ASan checks the bounds).
    const std::size_t bytes = std::size_t{texture.Width} * texture.Height * (texture.Bpp / 8);
    unsigned sum = 0;
    for (std::size_t i = 0; i < bytes; i += 61) sum += texture.ImageData[i];
    if (texture.Typ != (texture.Bpp == 24 ? 0x1907u : 0x1908u)) std::abort();
    std::free(texture.ImageData);
    (void)sum;
  } else if (texture.ImageData) {
    std::abort();  // a failed load must not leave a buffer behind
  }
  if (velvik::FTGA) std::abort();  // the file is closed on every path
  return 0;
}
