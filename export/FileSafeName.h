#pragma once
// Names of the files that exports write, attach and zip, made from a project name the person
// typed. The raw name stays in mail subjects and texts only.

#include <string>

namespace wm::exports {

// "/", "\", ":", NUL, control characters and invalid UTF-8 bytes as "_"; leading dots and spaces
// dropped (no hidden files, no "../"); cut to 200 bytes at a character boundary; "Project" when
// nothing is left. A project id's name part follows different rules (ProjectId.h).
std::string fileSafeName(const std::string& name);

}  // namespace wm::exports
