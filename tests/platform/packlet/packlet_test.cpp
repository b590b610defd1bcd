/*
 * Loads content through Packlet from a local test server, with the engine running for real. The
 * fixture starts the engine on a temporary folder, points catalog ids at the server, and moves
 * time on by running frames until a handle is done. Most tests publish a few files, which also
 * loads their catalog, then begin loads and compare assets, the server's count of requests and the
 * files kept on disk. Releases are watched through weak pointers.
 */
#include "platform/packlet/packlet.h"

#include <thread>

#include <gmock/gmock.h>

#include "platform/base/text.h"
#include "platform/engine/assets/text_asset.h"
#include "platform/engine/bindings.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene/scene.h"
#include "platform/lua/declare.h"
#include "platform/packlet/format/catalog.h"
#include "tests/content/content_server.h"
#include "tests/support/log_capture.h"

namespace tamrik::packlet {
namespace {

namespace fs = std::filesystem;
using engine::SceneObject;
using engine::TextAsset;
using testing::HasSubstr;
using testing::IsEmpty;

// An asset that refers to another one, used to test shared, circular and broken references.
struct Link : Object {
  std::shared_ptr<Object> next;
};

class PackletTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::DeclareTypes();
    lua::Declare<Link, Object>("Link").Field("next", &Link::next);
  }

  PackletTest() { Restart(); }
  // The body runs before the members are destroyed, so the engine is down while its folder and the
  // server still exist.
  ~PackletTest() override { engine::Unload(); }

  // Starts the engine anew on the same folder, so files cached on disk survive while what was in
  // memory goes. Loaded catalogs go too: a test that still needs one calls LoadCatalog again.
  void Restart() {
    engine::Unload();
    engine::Start({.filesDir = files.Path()});
    Packlet::SetInternalIdTransform([this](const Location& location) {
      // Published ids begin with a placeholder; this turns them into addresses on the test server.
      return ReplaceAll(location.internalId, placeholderPrefix, server.Url("/demo/"));
    });
  }

  // Loads move on only as frames run, so waiting means running them. The limit is real time, 60
  // seconds, and throws so that a stuck load cannot hang the suite.
  void RunUntil(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > limit) throw Error("waited in vain");
      engine::RunFrame(0.02);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  Handle Await(Handle handle) {
    RunUntil([&] { return handle->IsDone(); });
    return handle;
  }

  void Publish(const test::Files& content) {
    catalogUrl = server.Publish("demo", content);
    LoadCatalog();
  }

  void LoadCatalog() {
    // ASSERT returns only from the function it stands in, which must be void; the calling test
    // goes on.
    ASSERT_TRUE(Await(Packlet::LoadContentCatalogAsync(catalogUrl))->Succeeded());
  }

  template <class T = Object>
  Handle Begin(const std::string& path) {
    return Packlet::LoadAssetAsync("Assets/Game/demo/" + path, lua::TypeOf<T>());
  }

  std::string LoadText(const std::string& path) {
    const Handle load = Await(Begin<TextAsset>(path));
    // The cast relies on the load having asked for a TextAsset. A failed load reads as "failed",
    // so test files must not hold that text.
    return load->Succeeded() ? static_cast<TextAsset&>(*load->Asset()).Bytes() : "failed";
  }

  test::LogCapture log;
  TemporaryFolder files;
  test::ContentServer server;
  std::string catalogUrl;
};

TEST_F(PackletTest, FetchesABundleOnceAndOnlyWhenItIsNeeded) {
  Publish({{"a.lua", "A"}, {"b.lua", "B"}, {"c.txt", "C"}});
  EXPECT_EQ(Packlet::LoadResourceLocationsAsync("lua")->Locations().size(), 2u);
  EXPECT_THAT(Packlet::LoadResourceLocationsAsync("other")->Locations(), IsEmpty());
  EXPECT_EQ(Packlet::GetDownloadSizeAsync("lua")->Size(),
            static_cast<int64_t>(fs::file_size(server.BundleFiles("demo").back())));

  // Not waited for: the second load asks for the same bundle while the first may still be fetching
  // it, and the server must see one request.
  Begin("a.lua.bytes");
  EXPECT_EQ(LoadText("b.lua.bytes"), "B");
  EXPECT_EQ(server.Count(".bundle"), 1);
  EXPECT_EQ(Packlet::GetDownloadSizeAsync("lua")->Size(), 0);
  EXPECT_EQ(LoadText("c.txt"), "C");
  EXPECT_EQ(server.Count(".bundle"), 2);

  Packlet::ClearCatalogs();
  // The bundle was already fetched, but without a catalog the path leads nowhere.
  EXPECT_EQ(LoadText("c.txt"), "failed");
}

TEST_F(PackletTest, UsesAndCachesOnlyTheBytesThatTheCatalogVouchesFor) {
  Publish({{"a.lua", "A"}});
  const fs::path bundle = server.BundleFiles("demo").front();
  const std::string sound = ReadFile(bundle);
  std::string altered = sound;
  altered[10] ^= 1;  // A file time: still a valid zip file.

  // A changed byte, a lost first byte, one byte too many, a connection cut after 20 bytes and a
  // server error. Each must fail and leave no file behind.
  const test::HttpReply wrongReplies[] = {{.body = altered},
                                          {.body = sound.substr(1)},
                                          {.body = sound + "x"},
                                          {.body = sound, .cutAt = 20},
                                          {.status = 500}};
  for (const test::HttpReply& reply : wrongReplies) {
    server.Route(server.PathOf(bundle), reply);
    EXPECT_EQ(LoadText("a.lua.bytes"), "failed");
    EXPECT_THAT(test::FindFiles(files.Path()), IsEmpty());
  }
  server.RemoveRoute(server.PathOf(bundle));
  EXPECT_EQ(LoadText("a.lua.bytes"), "A");

  const fs::path cached = test::FindFiles(files.Path()).at(0);
  WriteFile(cached, altered);
  // Needed so that the bundle is read from disk again and not from memory. The altered file must
  // then be noticed, fetched anew and replaced by the sound bytes.
  Restart();
  LoadCatalog();
  EXPECT_EQ(LoadText("a.lua.bytes"), "A");
  EXPECT_EQ(ReadFile(cached), sound);
}

TEST_F(PackletTest, RefusesAnUntrustedServerAndLocalFiles) {
  const test::Certificate certificate;
  test::ContentServer secure(certificate);
  const std::string url = secure.Publish("demo", {{"a.lua", "A"}});
  // This catalog does exist on disk, so the file address is refused for its kind and not because
  // nothing is there.
  const fs::path onDisk = secure.BundleFiles("demo").front().parent_path() / "catalog.json";

  EXPECT_FALSE(Await(Packlet::LoadContentCatalogAsync(url))->Succeeded());
  EXPECT_FALSE(Await(Packlet::LoadContentCatalogAsync("file://" + onDisk.string()))->Succeeded());
}

TEST_F(PackletTest, KeepsAnAssetUntilItsLastUserReleasesIt) {
  Publish({{"link.asset.json", R"({"type": "Link", "next": "end.txt"})"}, {"end.txt", "E"}});
  const Handle first = Await(Begin<Link>("link.asset.json"));
  const Handle second = Await(Begin("link.asset.json"));
  EXPECT_EQ(first->Asset(), second->Asset());

  const Handle end = Begin<TextAsset>("end.txt");
  const std::weak_ptr<Object> endAsset = end->Asset();  // Loaded already, so done at once.
  EXPECT_EQ(endAsset.lock(), static_cast<Link&>(*first->Asset()).next);

  // first is released twice on purpose: the second time must not take away the share that second
  // holds. The text lives on through the link's next, although its own handle is released.
  for (const Handle& handle : {end, first, first}) Packlet::Release(handle);
  EXPECT_FALSE(endAsset.expired());
  // The last user goes, so the link goes, and with it the text that it held.
  Packlet::Release(second);
  EXPECT_TRUE(endAsset.expired());
}

TEST_F(PackletTest, TellsWhyAnAssetCannotBeImported) {
  Publish({{"loop.asset.json", R"({"type": "Link", "next": "loop.asset.json"})"},
           {"loose.asset.json", R"({"type": "Link", "next": "absent.txt"})"},
           {"a.txt", ""}});

  // One asset for each cause: a reference that loops, a reference to nothing, and an asset of
  // another type than was asked for.
  EXPECT_THAT(Await(Begin("loop.asset.json"))->FailureReason(), HasSubstr("refers back to itself"));
  EXPECT_THAT(Await(Begin("loose.asset.json"))->FailureReason(), HasSubstr("demo/absent.txt"));
  EXPECT_THAT(Await(Begin<Link>("a.txt"))->FailureReason(), HasSubstr("not a Link"));
}

TEST_F(PackletTest, AnInstanceKeepsItsTemplateUntilItIsReleasedOrDestroyed) {
  Publish({{"tree.prefab.json", R"({"name": "Tree"})"}});
  const std::string path = "Assets/Game/demo/tree.prefab.json";
  const auto released = Await(Packlet::InstantiateAsync(path))->Asset();
  const auto destroyed = Await(Packlet::InstantiateAsync(path))->Asset();
  const Handle load = Begin<SceneObject>("tree.prefab.json");
  const std::weak_ptr<Object> original = load->Asset();
  // From here only the two instances keep the template.
  Packlet::Release(load);

  // An object that did not come from InstantiateAsync is not released, and the result says so.
  EXPECT_FALSE(Packlet::ReleaseInstance(*SceneObject::Create("Other")));
  EXPECT_TRUE(Packlet::ReleaseInstance(*released));
  engine::Destroy(destroyed);
  // Gives the destruction a frame to take effect before the scene is searched.
  engine::RunFrame(0.02);
  EXPECT_EQ(SceneObject::Find("Tree(Clone)"), nullptr);
  // With both instances gone the template still stays, until unused assets are unloaded.
  EXPECT_FALSE(original.expired());
  engine::UnloadUnusedAssets();
  EXPECT_TRUE(original.expired());

  // Released as soon as it is asked for: no clone may be in the scene after the next frame.
  Packlet::Release(Packlet::InstantiateAsync(path));
  engine::RunFrame(0.02);
  EXPECT_EQ(SceneObject::Find("Tree(Clone)"), nullptr);
}

TEST_F(PackletTest, AStalledDownloadShowsItsProgressAndHoldsUpNeitherStopNorUnload) {
  Publish({{"a.lua", "A"}});
  const fs::path bundle = server.BundleFiles("demo").front();
  // The server sends 20 bytes and then nothing, so progress stays at 20 and the wait below can
  // rely on it.
  server.Route(server.PathOf(bundle), {.file = bundle, .stallAt = 20});

  const Handle stopped = Begin("a.lua.bytes");
  RunUntil([] { return Packlet::Progress().receivedBytes == 20; });
  EXPECT_EQ(Packlet::Progress().totalBytes, fs::file_size(bundle));
  Packlet::StopAllDown();
  EXPECT_FALSE(Await(stopped)->Succeeded());

  const Handle abandoned = Begin("a.lua.bytes");
  // The second request has reached the server, so the restart happens in the middle of a download.
  RunUntil([&] { return server.Count(".bundle") == 2; });
  Restart();
  engine::RunFrame(0.02);
  // A load from before the restart must not finish in the engine started after it.
  EXPECT_FALSE(abandoned->IsDone());
}

}  // namespace
}  // namespace tamrik::packlet
