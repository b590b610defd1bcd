#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/base/files.h"
#include "tests/game/lua_game.h"
#include "tests/support/folder_tree.h"
#include "tests/support/source_path.h"

namespace tamrik::test {
namespace {

namespace fs = std::filesystem;

struct Snippet {
  std::string where;  ///< "docs/sound.md:12"
  std::string code;
  std::string excerptOf;  ///< A file of the tree that the snippet quotes, instead of running alone.
};

// The Lua blocks of the README and of every page in docs/ but the generated reference.
std::vector<Snippet> LuaSnippets() {
  std::vector<fs::path> pages = {"README.md"};
  for (const auto& entry : fs::directory_iterator(SourcePath("docs"))) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".md") && name != "lua-reference.md") pages.push_back("docs/" + name);
  }
  std::ranges::sort(pages);

  std::vector<Snippet> snippets;
  for (const fs::path& page : pages) {
    std::ifstream file(SourcePath(page));
    std::optional<Snippet> open;
    std::string excerptOf;
    int number = 0;
    const std::regex excerpt("<!-- excerpt of (\\S+) -->");
    for (std::string line; std::getline(file, line);) {
      ++number;
      if (std::smatch match; std::regex_match(line, match, excerpt)) {
        excerptOf = match[1];
      } else if (!open && line == "```lua") {
        open =
            Snippet{fmt::format("{}:{}", page.string(), number), "", std::exchange(excerptOf, "")};
      } else if (open && line == "```") {
        snippets.push_back(*std::exchange(open, std::nullopt));
      } else if (open) {
        open->code += line + "\n";
      }
    }
  }
  return snippets;
}

void PrintTo(const Snippet& snippet, std::ostream* out) { *out << snippet.where; }

Files ShowcaseFiles() {
  const fs::path folder = SourcePath("examples/showcase");
  Files files;
  for (const fs::path& file : FindFiles(folder)) {
    files[fs::relative(file, folder).generic_string()] = ReadFile(file);
  }
  return files;
}

class Docs : public testing::TestWithParam<Snippet> {};

// Each runs as a game would run it, in the place of the showcase's entry script, so that it has the
// showcase's art and templates; and then for a second of frames.
// An excerpt of an example, which its own tests run, has its lines in that file in the same order.
bool QuotesInOrder(const std::string& excerpt, const std::string& source) {
  std::istringstream lines(excerpt);
  size_t at = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    at = source.find(line, at);
    if (at == std::string::npos) return false;
  }
  return true;
}

TEST_P(Docs, ASnippetRunsAsItStands) {
  if (!GetParam().excerptOf.empty()) {
    EXPECT_TRUE(QuotesInOrder(GetParam().code, ReadFile(SourcePath(GetParam().excerptOf))))
        << "the snippet is not what " << GetParam().excerptOf << " says";
    return;
  }
  // Tests reach no address but this machine's.
  const std::regex elsewhere(
      R"(://(?!127\.0\.0\.1[:/]|localhost[:/])|"(?!127\.)\d+\.\d+\.\d+\.\d+")");
  ASSERT_FALSE(std::regex_search(GetParam().code, elsewhere))
      << "a snippet may reach loopback only";
  Files game = ShowcaseFiles();
  game["Lua/GameMain.lua"] = GetParam().code;
  LuaGame player;
  player.Launch("showcase", std::move(game));
  player.Frames(50);
  EXPECT_EQ(player.TakeErrors(), "");
}

INSTANTIATE_TEST_SUITE_P(Pages, Docs, testing::ValuesIn(LuaSnippets()),
                         [](const testing::TestParamInfo<Snippet>& info) {
                           std::string name = std::regex_replace(info.param.where,
                                                                 std::regex("[^A-Za-z0-9]"), "_");
                           return name;
                         });

}  // namespace
}  // namespace tamrik::test
