/*
 * Packs small folders and reads the results back, then damages catalogs and bundles to see them
 * refused. Pack writes its files under an output folder and returns the Catalog, which lists
 * bundles by id, digest, assets, labels and the other bundles they need. The tests rely on the
 * script bundle coming first, before the one with the other files. Refusals are thrown as Error.
 */
#include <gmock/gmock.h>

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/packlet/format/bundle.h"
#include "platform/packlet/format/packer.h"
#include "tests/support/folder_tree.h"

namespace tamrik::packlet {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

TEST(Packer, SortsFilesIntoScriptAndAssetBundlesThatReadBack) {
  const TemporaryFolder folder;
  // The length is given because the text starts with a null, which would otherwise end it at once.
  const std::string binary("\0\xff\x01", 3);
  test::WriteFiles(folder / "demo", {{"Lua/GameMain.lua", "print(1)"},
                                     {"Art/英雄.bin", binary},
                                     {"empty.txt", ""},
                                     {".git/config", "hidden"}});

  Pack(folder / "demo/", folder / "out");

  const auto bundles = Catalog::Parse(ReadFile(folder / "out/Android/catalog.json")).bundles;
  ASSERT_EQ(bundles.size(), 2u);
  EXPECT_THAT(bundles[0].assets, ElementsAre("Assets/Game/demo/Lua/GameMain.lua.bytes"));
  EXPECT_THAT(bundles[0].labels, ElementsAre("lua"));
  EXPECT_THAT(bundles[0].needs, IsEmpty());
  EXPECT_THAT(bundles[1].assets,
              ElementsAre("Assets/Game/demo/Art/英雄.bin", "Assets/Game/demo/empty.txt"));
  EXPECT_THAT(bundles[1].labels, IsEmpty());
  // needs holds indexes into the catalog's bundles: the asset bundle needs number 0, the scripts.
  EXPECT_THAT(bundles[1].needs, ElementsAre(0));

  // An id is the placeholder prefix followed by the bundle's path under the output folder.
  const std::string bytes =
      ReadFile(folder / "out" / bundles[1].id.substr(placeholderPrefix.size()));
  EXPECT_TRUE(bundles[1].Matches(bytes));
  const Bundle bundle(bytes);
  EXPECT_EQ(bundle.Read("Assets/Game/demo/Art/英雄.bin"), binary);
  EXPECT_EQ(bundle.Read("Assets/Game/demo/empty.txt"), "");
  EXPECT_THROW(bundle.Read("Assets/Game/demo/absent"), Error);
}

TEST(Packer, ChangesOnlyTheBundlesWhoseFilesChanged) {
  const TemporaryFolder game;
  test::WriteFiles(game.Path(), {{"a.lua", "1"}, {"b.txt", "1"}});
  const Catalog first = Pack(game.Path(), game / "out");  // Nor does it pack its own output.
  // b.txt is written again with the same bytes, so an id must follow the content and not the time
  // of writing.
  test::WriteFiles(game.Path(), {{"a.lua", "2"}, {"b.txt", "1"}});
  const Catalog second = Pack(game.Path(), game / "out");

  EXPECT_NE(first.bundles[0].id, second.bundles[0].id);
  EXPECT_EQ(first.bundles[1].id, second.bundles[1].id);
}

TEST(Packer, MarksAComponentsBundlesAndRefusesWhatItCannotPack) {
  const TemporaryFolder folder;
  // In two, a.lua would be packed as a.lua.bytes, a name that the other file already has.
  test::WriteFiles(folder.Path(), {{"Hero/a.lua", ""}, {"two/a.lua", ""}, {"two/a.lua.bytes", ""}});

  EXPECT_THAT(Pack(folder / "Hero", folder / "out", "Hero").bundles[0].id,
              StartsWith("http://localhost/Android/$Hero$"));
  for (const char* label : {"", "a$b", "../x", "a b"}) {
    EXPECT_THROW(Pack(folder / "Hero", folder / "out", label), Error) << label;
  }
  EXPECT_THROW(Pack(folder / "two", folder / "out"), Error);
  EXPECT_THROW(Pack(folder / "absent", folder / "out"), Error);
}

TEST(Catalog, RefusesMalformedText) {
  const std::string digest = Sha256("abc");
  EXPECT_EQ(digest, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Starts from a catalog that parses, so each refusal below is due to its one change.
  const Json sound = ParseJson(Catalog{{{.id = "x", .sha256 = digest, .assets = {"a"}}}}.Write());
  EXPECT_NO_THROW(Catalog::Parse(sound.dump()));

  const std::pair<const char*, Json> damages[] = {
      {"/version", 2},
      {"/bundles", "none"},
      {"/bundles/0", nullptr},
      {"/bundles/0/size", -1},
      {"/bundles/0/size", uint64_t{1} << 40},
      {"/bundles/0/sha256", "../../" + digest.substr(6)},
      {"/bundles/0/needs/0", 1},
      {"/bundles/0/assets/0", "Assets/../../x"},
      {"/bundles/0/assets/0", "/etc/x"},
  };
  for (const auto& [where, value] : damages) {
    // Each damage goes into its own copy. With one bundle the only index is 0, so a need of 1
    // points past the end.
    Json damaged = sound;
    damaged[Json::json_pointer(where)] = value;
    EXPECT_THROW(Catalog::Parse(damaged.dump()), Error) << where;
  }
}

TEST(Bundle, GivesTheTrueBytesOrFailsWhicheverByteIsDamaged) {
  const BundledFile file{"a", std::string(200, 'x') + "end"};
  const std::string sound = Bundle::Write({&file, 1});
  for (size_t i = 0; i < sound.size(); ++i) {
    std::string damaged = sound;
    damaged[i] ^= 0x55;
    try {
      // Either outcome passes: the damage is noticed and thrown, or it did not touch the content
      // and the exact bytes come back. Other bytes fail.
      EXPECT_EQ(Bundle(damaged).Read("a"), file.bytes) << i;
    } catch (const Error&) {
    }
  }
}

}  // namespace
}  // namespace tamrik::packlet
