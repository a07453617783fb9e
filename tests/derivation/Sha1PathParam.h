#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "derivation/sha1/Sha1Dispatch.h"

namespace vanteo {

// For gtest's messages: the path's name, not its bytes.
inline void PrintTo(Sha1Path path, std::ostream* out) {
    *out << Sha1PathName(path);
}

}  // namespace vanteo

namespace vanteo::testing {

// A test for each SHA-1 path, skipped, with the reason in the output, where the path is missing.
class Sha1EachPath : public ::testing::TestWithParam<Sha1Path> {
protected:
    void SetUp() override {
        if (!Sha1PathAvailable(GetParam())) {
            GTEST_SKIP() << "SHA-1 path " << Sha1PathName(GetParam())
                         << " skipped: not in this build or not on this CPU";
        }
    }
};

inline std::string Sha1PathTestName(const ::testing::TestParamInfo<Sha1Path>& info) {
    switch (info.param) {
        case Sha1Path::Portable:
            return "Portable";
        case Sha1Path::ShaNi:
            return "ShaNi";
        case Sha1Path::Avx2:
            return "Avx2";
        case Sha1Path::Avx512:
            return "Avx512";
    }
    return "Unknown";
}

}  // namespace vanteo::testing
