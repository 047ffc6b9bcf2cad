/*
 * Lets a test compare two vectors within a tolerance and prints both when they differ.
 */
#pragma once
// Approximate comparison of vectors for the animation tests.

#include "engine/core/Types.h"

#include <gtest/gtest.h>

#include <cmath>

// The tolerance holds for each component, bounds included, not for the distance. A NaN component
// fails, since its comparison is false.
inline ::testing::AssertionResult Near(const Engine::Vec3& actual, const Engine::Vec3& expected,
                                       float eps = 1e-4f) {
    if (std::abs(actual.x - expected.x) <= eps && std::abs(actual.y - expected.y) <= eps &&
        std::abs(actual.z - expected.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}
