#pragma once
// Property lists shaped the way a hostile sender shapes them, built with our own writer.

#include <cstdint>
#include <vector>

#include "platform/storage/PlistWriter.h"

// Each array holds the next one twice: 2^depth leaves from about 12 bytes a level.
inline ui::PlistWriter::Ref doublingChain(ui::PlistWriter& w, int depth) {
    ui::PlistWriter::Ref next = w.addInteger(7);
    for (int level = 0; level < depth; ++level) {
        const ui::PlistWriter::Ref pair[] = {next, next};
        next = w.addArray(pair);
    }
    return next;
}

// A whole file whose root is such a chain.
inline std::vector<std::uint8_t> doublingChainFile(int depth) {
    ui::PlistWriter w;
    return w.finish(doublingChain(w, depth));
}
