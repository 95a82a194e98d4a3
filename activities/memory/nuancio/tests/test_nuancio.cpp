#include <gtest/gtest.h>
TEST(Nuancio, Placeholder) { SUCCEED(); }
