// The received-file path over every stored sample: the fuzz target's seeds, the project fixtures
// and the files the fuzzer found faults with. Each is refused, or read, shown, written and read
// back equal.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "model/ModelAlerts.h"
#include "tests/fuzz/ReceivedFile.h"
#include "tests/model/ModelTestSupport.h"

namespace wm::testing {
namespace {

class ReceivedFileTest : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        controller().stateMgr = std::make_shared<StateManager>();
    }
};

std::vector<std::filesystem::path> samples() {
    std::vector<std::filesystem::path> out;
    for (const std::string& folder :
         {std::string(WM_TEST_FIXTURES_DIR) + "/model", std::string(WM_TEST_FIXTURES_DIR) + "/fuzz",
          std::string(WM_TEST_FIXTURES_DIR) + "/../fuzz/corpus"}) {
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file() && entry.path().extension() != ".py") out.push_back(entry.path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(ReceivedFileTest, EverySampleIsRefusedOrReadsBackEqual) {
    const auto files = samples();
    ASSERT_GT(files.size(), 20u);
    int accepted = 0;
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        auto bytes = ui::Files::readFile(path.string());
        ASSERT_TRUE(bytes);
        const ReceivedFile result = receiveFile(*bytes, &controller());
        EXPECT_EQ(result.fault, "");
        accepted += result.accepted;
        clearRaisedAlerts();
    }
    EXPECT_GT(accepted, 10);  // the sound samples are read, not only refused
}

}  // namespace
}  // namespace wm::testing
