// Test helper: a compare mode for one test, the previous one put back however the test ends.
#pragma once

#include "common/RXFuncs.h"

class ModeGuard {
public:
    explicit ModeGuard(unsigned char mode) : old_(SetCompareMode(mode)) {}
    ~ModeGuard() { SetCompareMode(old_); }
    ModeGuard(const ModeGuard&) = delete;
    ModeGuard& operator=(const ModeGuard&) = delete;

private:
    unsigned char old_;
};
