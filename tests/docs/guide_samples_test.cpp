// The guide cannot drift from compiled code. Every C++ or CMake block in docs/guide.md, and
// the C++ program of README.md, names its file on the line before it (<!-- file: path from
// the repository's root -->), and the block must be that file, or a run of its whole lines,
// character for character; the files are built by the test command (samples in tests/docs, examples in
// examples/). Every sample is shown somewhere in the guide, and every link of the guide
// leads to a file that exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = VELVIK_SOURCE_DIR;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fenced code block: its language, the file named on the line before it (empty when
// none), its lines, and the line of the markdown file where it opens (from 1).
struct Block {
  std::string language;
  std::string file;
  std::vector<std::string> lines;
  int at = 0;
};

// Blocks in the languages that must name their file.
bool NamesItsFile(const std::string& language) {
  return language == "cpp" || language == "c++" || language == "cmake";
}

std::vector<Block> Blocks(const std::string& markdown) {
  static const std::regex marker(R"(^<!-- file: (\S+) -->$)");
  const std::vector<std::string> lines = Lines(markdown);
  std::vector<Block> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("```", 0) != 0) continue;
    Block b;
    b.language = lines[i].substr(3);
    b.at = static_cast<int>(i) + 1;
    std::smatch m;
    if (i > 0 && std::regex_match(lines[i - 1], m, marker)) b.file = m[1];
    for (++i; i < lines.size() && lines[i] != "```"; ++i) b.lines.push_back(lines[i]);
    out.push_back(b);
  }
  return out;
}

// True when `block` is not empty and appears in `file` as consecutive whole lines.
bool IsRunOf(const std::vector<std::string>& block, const std::vector<std::string>& file) {
  if (block.empty() || block.size() > file.size()) return false;
  for (std::size_t start = 0; start + block.size() <= file.size(); ++start) {
    std::size_t k = 0;
    while (k < block.size() && file[start + k] == block[k]) ++k;
    if (k == block.size()) return true;
  }
  return false;
}

// Relative link targets of a markdown text: [text](target), without a #fragment.
std::vector<std::string> RelativeLinks(const std::string& markdown) {
  static const std::regex link(R"(\]\(([^)#\s]+)(#[^)]*)?\))");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(markdown.begin(), markdown.end(), link); it != std::sregex_iterator(); ++it) {
    const std::string target = (*it)[1];
    if (target.find("://") == std::string::npos && target.rfind("mailto:", 0) != 0) out.push_back(target);
  }
  return out;
}

// Every failure of one markdown file's blocks, as messages. `mustName` tells which blocks
// must name their file.
std::vector<std::string> Drift(const fs::path& markdown, bool (*mustName)(const std::string& language)) {
  std::vector<std::string> problems;
  for (const Block& b : Blocks(Read(markdown))) {
    const std::string where = markdown.filename().string() + ":" + std::to_string(b.at) + ": ";
    if (b.file.empty()) {
      if (mustName(b.language)) problems.push_back(where + "a " + b.language + " block names no file");
      continue;
    }
    const fs::path file = kRoot / b.file;
    if (!fs::is_regular_file(file)) {
      problems.push_back(where + b.file + " does not exist");
      continue;
    }
    if (!IsRunOf(b.lines, Lines(Read(file)))) problems.push_back(where + "the block is not a run of lines of " + b.file);
  }
  return problems;
}

// ---- the checks themselves, on cases made up here ----

TEST(GuideCheck, FindsBlocksAndTheFilesTheyName) {
  const std::string markdown =
      "Text.\n"
      "<!-- file: docs/samples/a.cpp -->\n"
      "```cpp\n"
      "int a;\n"
      "```\n"
      "\n"
      "```sh\n"
      "make\n"
      "```\n"
      "<!-- file: x.cmake -->\n"
      "\n"
      "```cmake\n"
      "project(x)\n"
      "```\n";
  const std::vector<Block> b = Blocks(markdown);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0].language, "cpp");
  EXPECT_EQ(b[0].file, "docs/samples/a.cpp");
  EXPECT_EQ(b[0].lines, std::vector<std::string>{"int a;"});
  EXPECT_EQ(b[0].at, 3);
  EXPECT_EQ(b[1].language, "sh");
  EXPECT_EQ(b[1].file, "");
  // A marker counts only on the line just before the block.
  EXPECT_EQ(b[2].file, "");
  EXPECT_TRUE(NamesItsFile(b[2].language));
  EXPECT_FALSE(NamesItsFile(b[1].language));
}

TEST(GuideCheck, ABlockMustBeTheFileOrARunOfItsWholeLines) {
  const std::vector<std::string> file = {"#include <x>", "", "int main() {", "  return 0;", "}"};
  struct Case {
    std::vector<std::string> block;
    bool run;
  };
  const Case cases[] = {
      {file, true},                                   // the whole file
      {{"int main() {", "  return 0;"}, true},        // a run in the middle
      {{"}"}, true},                                  // the last line
      {{"int main() {", "}"}, false},                 // lines left out between
      {{"int main() {", "return 0;"}, false},         // indentation changed
      {{"  return 0; "}, false},                      // a space added
      {{"int main()"}, false},                        // part of a line
      {{}, false},                                    // empty
      {{"#include <x>", "", "int main() {", "  return 0;", "}", ""}, false},  // longer than the file
  };
  for (const Case& c : cases) EXPECT_EQ(IsRunOf(c.block, file), c.run) << ::testing::PrintToString(c.block);
}

TEST(GuideCheck, FindsRelativeLinksOnly) {
  const std::vector<std::string> links =
      RelativeLinks("[a](../examples/fountain.cpp) [b](samples/x.cpp#part) [c](https://example.org) [d](#top)");
  EXPECT_EQ(links, (std::vector<std::string>{"../examples/fountain.cpp", "samples/x.cpp"}));
}

// ---- the guide and the README ----

TEST(Guide, EveryCodeBlockIsItsNamedFileOrARunOfIt) {
  const fs::path guide = kRoot / "docs" / "guide.md";
  ASSERT_TRUE(fs::is_regular_file(guide));
  const std::vector<Block> blocks = Blocks(Read(guide));
  EXPECT_GT(blocks.size(), 20u);
  for (const std::string& p : Drift(guide, NamesItsFile)) ADD_FAILURE() << p;
}

TEST(Guide, TheReadmeProgramIsTheFirstWindowSampleWhole) {
  // The README's C++ program; its CMake and shell lines are about installing and building.
  const fs::path readme = kRoot / "README.md";
  for (const std::string& p : Drift(readme, [](const std::string& language) { return language == "cpp"; }))
    ADD_FAILURE() << p;
  int programs = 0;
  for (const Block& b : Blocks(Read(readme))) {
    if (b.language != "cpp") continue;
    ++programs;
    EXPECT_EQ(b.file, "docs/samples/first_window.cpp");
    EXPECT_EQ(b.lines, Lines(Read(kRoot / "docs/samples/first_window.cpp"))) << "the whole program";
  }
  EXPECT_EQ(programs, 1);
  // The README leads to the guide.
  const std::vector<std::string> links = RelativeLinks(Read(readme));
  EXPECT_NE(std::find(links.begin(), links.end(), "docs/guide.md"), links.end());
}

TEST(Guide, EverySampleIsShownAndEveryLinkLeadsSomewhere) {
  const fs::path guide = kRoot / "docs" / "guide.md";
  const std::string text = Read(guide);
  std::set<std::string> shown;
  for (const Block& b : Blocks(text)) shown.insert(b.file);
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(kRoot / "docs" / "samples")) {
    if (!e.is_regular_file()) continue;
    const std::string name = fs::relative(e.path(), kRoot).generic_string();
    if (name == "docs/samples/first_window.cpp") continue;  // the README's
    EXPECT_TRUE(shown.count(name)) << name << " is not shown in the guide";
  }
  for (const std::string& target : RelativeLinks(text))
    EXPECT_TRUE(fs::exists(guide.parent_path() / target)) << "guide.md links to " << target << ", which does not exist";
}

}  // namespace
