#include "model/Project.h"

#include <algorithm>
#include <functional>

#include "app/WiremarkAppDelegate.h"
#include "app/WiremarkViewController.h"
#include "model/ArchiveReading.h"
#include "model/DataManager.h"
#include "model/GroupedElement.h"
#include "model/ModelAlerts.h"
#include "model/ProjectArchive.h"
#include "model/ProjectId.h"
#include "model/StateManager.h"
#include "platform/base/Log.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Coder.h"
#include "platform/storage/Files.h"

namespace wm {

namespace {

constexpr const char* kName = "projectNameKey";
constexpr const char* kPages = "projectPagesKey";
constexpr const char* kId = "projectIdKey";

void renumber(const std::vector<ElementPtr>& elements, const std::vector<int>& order) {
    for (const auto& e : elements) {
        if (e->linkPage > 0) {
            auto it = std::find(order.begin(), order.end(), e->linkPage);
            e->linkPage = it == order.end() ? 0 : static_cast<std::int32_t>(it - order.begin()) + 1;
        }
        if (auto g = std::dynamic_pointer_cast<GroupedElement>(e)) renumber(g->elementsInGroup, order);
    }
}

std::string documentPath(const std::string& id) { return ui::AppFolders::documents() + "/" + id; }

}  // namespace

std::vector<std::string> knownProjectIds() {
    WiremarkViewController* vc = mainViewController();
    if (!vc || !vc->dataMgr) return {};
    return vc->dataMgr->projectIds;
}

Project::Project(std::string n) : name(std::move(n)) {
    projectId = makeUniqueProjectId(name, projectIdSeconds(), ProjectIdForm::Create, knownProjectIds());
}

PagePtr Project::addNewPage() {
    auto page = std::make_shared<Page>();
    pages.push_back(page);
    return page;
}

void Project::deletePage(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= pages.size()) return;
    std::vector<int> order;
    for (int n = 1; n <= static_cast<int>(pages.size()); ++n) {
        if (n != index + 1) order.push_back(n);
    }
    pages.erase(pages.begin() + index);
    if (WiremarkViewController* vc = mainViewController()) vc->tempPageOrder = order;
    updatePageLinks(order);
}

void Project::updatePageLinks(const std::vector<int>& tempPageOrder) {
    for (const auto& page : pages) renumber(page->elements, tempPageOrder);
}

bool Project::changeName(const std::string& newName) {
    const std::string oldId = projectId;
    const std::string oldName = name;
    const std::string newId =
        makeUniqueProjectId(newName, projectIdSeconds(), ProjectIdForm::Rename, knownProjectIds(), oldId);
    name = newName;
    projectId = newId;
    if (!ProjectArchive::writeProject(*this, documentPath(newId))) {
        name = oldName;
        projectId = oldId;
        showAlert("Error", "Could not rename the project.", "OK");
        return false;
    }
    if (WiremarkViewController* vc = mainViewController()) {
        if (vc->dataMgr)
            std::replace(vc->dataMgr->projectIds.begin(), vc->dataMgr->projectIds.end(), oldId, newId);
        if (vc->stateMgr) vc->stateMgr->currentProjectId = newId;
    }
    if (oldId != newId) ui::Files::removeFile(documentPath(oldId));
    return true;
}

void Project::encodeWithCoder(ui::Coder& coder) const {
    coder.encodeString(name, kName);
    coder.encodeArray(pages, kPages);
    coder.encodeString(projectId, kId);
}

void Project::initWithCoder(ui::Decoder& decoder) {
    name = readString(decoder, kName);
    pages = readList<Page>(decoder, kPages);
    projectId = readString(decoder, kId);
}

}  // namespace wm
