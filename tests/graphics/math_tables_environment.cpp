// The raster blits read the cosine table; it is built once for the whole
// test program, as start-up builds it for the engine.
#include <gtest/gtest.h>

#include "core/math_tables.h"

namespace {

class MathTablesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { BuildMathTables(); }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new MathTablesEnvironment);

}  // namespace
