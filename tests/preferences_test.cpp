// The preference file: defaults, conversions, damaged files kept aside, and
// writes that never leave a half-written file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestScene.h"
#include "content/GameScene.h"
#include "game/GameBeh.h"
#include "platform/Preferences.h"

namespace inlay {
namespace {

namespace fs = std::filesystem;

class PreferenceFileTest : public testing::SceneTest {
protected:
    PreferenceFileTest() {
        dir = fs::temp_directory_path() / ("inlay_prefs_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.txt").string();
    }
    ~PreferenceFileTest() override { fs::remove_all(dir); }

    void WriteRaw(const std::string& bytes) {
        std::ofstream f(path, std::ios::binary);
        f << bytes;
    }
    std::string ReadRaw(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }

    fs::path dir;
    std::string path;
};

TEST_F(PreferenceFileTest, ValuesSurviveAReopen) {
    {
        FilePreferenceStore store(path);
        store.SetInt("camp1openlevel", 7);
        store.SetInt("bestscore", 123);
    }
    FilePreferenceStore again(path);
    EXPECT_EQ(again.GetInt("camp1openlevel", 1), 7);
    EXPECT_EQ(again.GetInt("bestscore", 0), 123);
    EXPECT_EQ(again.GetInt("games", 0), 0);
    EXPECT_TRUE(log.All().empty());
}

TEST_F(PreferenceFileTest, DamagedFilesGiveDefaultsOneLineAndAreKeptAside) {
    const std::string valid = FilePreferenceStore::Serialize({{"bestscore", 50}, {"camp1openlevel", 4}});
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"truncated", valid.substr(0, valid.size() - 3)},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe", 12)},
        {"no header", "bestscore=50\n"},
        {"not a number", "inlay-preferences 1\nbestscore=lots\n"},
        {"out of int range", "inlay-preferences 1\nbestscore=99999999999\n"},
        {"empty", ""},
    };
    for (const auto& [name, bytes] : damaged) {
        log.Clear();
        WriteRaw(bytes);
        FilePreferenceStore store(path);
        EXPECT_EQ(store.GetInt("bestscore", 0), 0) << name;
        EXPECT_EQ(log.Errors().size(), 1u) << name;
        EXPECT_FALSE(fs::exists(path)) << name;
        EXPECT_EQ(ReadRaw(path + ".corrupt"), bytes) << name;
        fs::remove(path + ".corrupt");
    }
}

TEST_F(PreferenceFileTest, AWriteKilledAtAnyPointKeepsThePreviousValues) {
    using Stage = FilePreferenceStore::WriteStage;
    for (Stage stage : {Stage::TempOpened, Stage::HalfWritten, Stage::Written, Stage::Synced}) {
        fs::remove(path);
        {
            FilePreferenceStore store(path);
            store.SetInt("bestscore", 10);
            store.SetFaultHook([stage](Stage s) { return s == stage; });
            store.SetInt("bestscore", 20);
        }
        FilePreferenceStore reopened(path);
        EXPECT_EQ(reopened.GetInt("bestscore", 0), 10) << static_cast<int>(stage);
        EXPECT_TRUE(log.Errors().empty()) << static_cast<int>(stage);
    }
}

class StoredPreferencesTest : public testing::SceneTest {
protected:
    void StartWith(std::map<std::string, int> values) {
        auto store = std::make_unique<MemoryPreferenceStore>();
        for (auto& [k, v] : values) store->SetInt(k, v);
        engine().SetPrefs(std::move(store));
        auto refs = content::BuildGameScene({});
        game = scene().Get<GameBeh>(refs.game);
        host.RunFrames(11);
    }
    GameBeh* game = nullptr;
};

TEST_F(StoredPreferencesTest, NoStoredValuesGiveTheDefaults) {
    StartWith({});
    EXPECT_EQ(game->GetState(), GameState::Menu);
    EXPECT_EQ(GameConfig::openLevel, 1);
    EXPECT_EQ(GameConfig::bestScore, 0);
    EXPECT_EQ(GameConfig::gamesPlayed, 0);
}

TEST_F(StoredPreferencesTest, OutOfRangeProgressIsClampedWithOneLineAndTheMenuIsReached) {
    StartWith({{"camp1openlevel", 99}, {"bestscore", -5}, {"games", 3}});
    EXPECT_EQ(game->GetState(), GameState::Menu);
    EXPECT_EQ(GameConfig::openLevel, 40);
    EXPECT_EQ(GameConfig::bestScore, 0);
    EXPECT_EQ(GameConfig::gamesPlayed, 3);
    EXPECT_EQ(log.InfoCount("Stored open level 99 is out of range; using 40."), 1);
    EXPECT_EQ(log.InfoCount("Stored best score -5 is out of range; using 0."), 1);
}

TEST_F(StoredPreferencesTest, OpenLevelBelowOneMeansLevelOne) {
    StartWith({{"camp1openlevel", -3}});
    EXPECT_EQ(GameConfig::openLevel, 1);
}

}  // namespace
}  // namespace inlay
