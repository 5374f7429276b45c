/*
 * Builds the one registry that maps stored class names to the functions that make their objects,
 * and counts what a read makes. The page and element factories report to the current
 * ProjectReadSession as they start, so a limit stops the read before the object over it is built.
 * Without a session the same factories run uncounted. Sessions form a stack through outer_, with
 * the innermost in a single static pointer.
 */
#include "model/ProjectClasses.h"

#include "model/GroupedElement.h"
#include "model/Page.h"
#include "model/PlainElement.h"
#include "model/Project.h"
#include "platform/base/Exception.h"
#include "platform/storage/RawObject.h"

namespace wm {

namespace {

ProjectReadSession*& currentSession() {
    static ProjectReadSession* session = nullptr;
    return session;
}

[[noreturn]] void refuse(const std::string& reason) { throw ui::Exception("InvalidProjectFile", reason); }

void countElement() {
    ProjectReadSession* s = ProjectReadSession::current();
    if (s && ++s->elements > kMaxElements) refuse("more than 10000 elements");
}

// Groups inside groups, counted while their members are read.
struct GroupLevel {
    ProjectReadSession* session = ProjectReadSession::current();
    GroupLevel() {
        if (session && ++session->groupDepth > kMaxGroupDepth) {
            // A constructor that throws gets no destructor call, so the count is taken back here;
            // otherwise the session would stay one level too deep.
            --session->groupDepth;
            refuse("groups nested deeper than 32");
        }
    }
    ~GroupLevel() {
        if (session) --session->groupDepth;
    }
};

// The factory holds its own copies of the names and the reader. An empty reader means that the
// class is read as a PlainElement under its stored name.
ui::ClassRegistry::Factory elementFactory(const ElementClass& entry, ElementReader reader) {
    return [name = entry.storedName, display = entry.displayName,
            read = std::move(reader)](ui::Decoder& decoder) -> std::shared_ptr<ui::Codable> {
        countElement();
        if (read) return read(decoder);
        auto element = std::make_shared<PlainElement>(name, display);
        element->initWithCoder(decoder);
        return element;
    };
}

std::vector<std::string> elementChain(const std::string& name) { return {name, "Element", "NSObject"}; }

ui::ClassRegistry makeRegistry() {
    ui::ClassRegistry registry;
    // Lists, strings and data come with every registry; dictionaries have no place in a project.
    const auto noDictionaries = [](ui::Decoder& decoder) -> std::shared_ptr<ui::Codable> {
        refuse("class not allowed: " + decoder.className());
    };
    registry.registerClass("NSDictionary", {}, noDictionaries);
    registry.registerClass("NSMutableDictionary", {}, noDictionaries);

    registry.registerClass("Project", {"Project", "NSObject"}, [](ui::Decoder& decoder) {
        auto project = std::make_shared<Project>();
        project->initWithCoder(decoder);
        return project;
    });
    registry.registerClass("Page", {"Page", "NSObject"}, [](ui::Decoder& decoder) {
        ProjectReadSession* s = ProjectReadSession::current();
        if (s && ++s->pages > kMaxPages) refuse("more than 20 pages");
        auto page = std::make_shared<Page>(Page::FromArchive{});
        page->initWithCoder(decoder);
        return page;
    });
    registry.registerClass("GroupedElement", elementChain("GroupedElement"),
                           [](ui::Decoder& decoder) -> std::shared_ptr<ui::Codable> {
                               countElement();
                               // Lives until decodeElement returns, so groups read as members
                               // meanwhile count one level deeper. The group itself has already
                               // been counted as an element.
                               GroupLevel level;
                               return decodeElement<GroupedElement>(decoder);
                           });
    for (const auto& entry : storedElementClasses()) {
        registry.registerClass(entry.storedName, elementChain(entry.storedName),
                               elementFactory(entry, entry.read));
    }
    registry.registerRawClass("UIImageView");
    return registry;
}

ui::ClassRegistry& registry() {
    // Built on first use and kept changeable, so that a later setElementReader shows through the
    // reference projectClassRegistry has already handed out.
    static ui::ClassRegistry r = makeRegistry();
    return r;
}

}  // namespace

const ui::ClassRegistry& projectClassRegistry() { return registry(); }

void setElementReader(const std::string& storedName, ElementReader reader) {
    for (const auto& entry : storedElementClasses()) {
        if (entry.storedName != storedName) continue;
        // entry.read may be empty as well, and elementFactory then falls back to PlainElement. A
        // name that is not in the table leaves the loop without any change.
        ElementReader read = reader ? std::move(reader) : entry.read;
        registry().registerClass(entry.storedName, elementChain(entry.storedName),
                                 elementFactory(entry, read));
        return;
    }
}

ProjectReadSession::ProjectReadSession() : outer_(currentSession()) { currentSession() = this; }

// Sessions must end in the reverse order of their making, as scoped objects do, for the right
// outer one to come back.
ProjectReadSession::~ProjectReadSession() { currentSession() = outer_; }

ProjectReadSession* ProjectReadSession::current() { return currentSession(); }

}  // namespace wm
