// The editor's entry point: one editor per app home. The first start takes the home's lock and
// hands the window host a factory of the application delegate, which builds the window and the
// main controller when launching; a second start hands its files to the running editor and ends.

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/SingleInstance.h"
#include "app/WiremarkAppDelegate.h"
#include "platform/host/sdl/WindowHost.h"
#include "platform/storage/AppFolders.h"

namespace {

// The project files named on the command line, in order (the host's options take values).
std::vector<std::string> filesNamed(int argc, char** argv) {
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 || std::strcmp(argv[i], "--exit-after") == 0) {
            ++i;
        } else if (std::strncmp(argv[i], "--", 2) != 0) {
            files.emplace_back(argv[i]);
        }
    }
    return files;
}

// A running editor has the home: its files go to it.
int handOverToRunningEditor(const std::string& home, const std::vector<std::string>& files) {
    if (files.empty()) {
        std::fprintf(stderr, "wiremark: the editor is already running for %s\n", home.c_str());
        return 1;
    }
    if (wm::SingleInstance::handOver(home, files, 10.0)) return 0;
    std::fprintf(stderr, "wiremark: the editor running for %s did not take the files\n", home.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    auto options = ui::WindowHost::parseArguments(argc, argv);
    if (!options) return 2;
    const std::vector<std::string> files = filesNamed(argc, argv);
    const std::string home = ui::AppFolders::home();
    const std::shared_ptr<wm::SingleInstance> instance = wm::SingleInstance::acquire(home);
    if (!instance) return handOverToRunningEditor(home, files);

    options->launchFile.reset();
    if (!files.empty()) options->launchFile = files.front();
    const std::vector<std::string> laterFiles(files.begin() + (files.empty() ? 0 : 1), files.end());
    return ui::WindowHost::run(
        [instance, laterFiles] {
            auto delegate = std::make_shared<wm::WiremarkAppDelegate>();
            delegate->singleInstance = instance;
            delegate->filesOpenedAtLaunch = laterFiles;
            return delegate;
        },
        *options);
}
