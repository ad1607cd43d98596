// The rotation of the rotated blits: roll about z, then pitch about x, then
// yaw about y, with row vectors.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/rotation3d.h"

namespace {

constexpr float kQuarter = 1.5707963f;

void ExpectNear(const Vec3& got, const Vec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

TEST(Rotation3D, EachAxisAlone) {
    // Roll turns x towards y, pitch turns y towards z, yaw turns z towards x.
    ExpectNear(TransformCoord({1, 0, 0}, RotationYawPitchRoll(0, 0, kQuarter)), {0, 1, 0}, "roll");
    ExpectNear(TransformCoord({0, 1, 0}, RotationYawPitchRoll(0, kQuarter, 0)), {0, 0, 1}, "pitch");
    ExpectNear(TransformCoord({0, 0, 1}, RotationYawPitchRoll(kQuarter, 0, 0)), {1, 0, 0}, "yaw");
}

TEST(Rotation3D, RollThenPitchThenYaw) {
    // (1, 0, 0): roll a quarter turn gives (0, 1, 0), pitch then (0, 0, 1),
    // yaw then (1, 0, 0). Any other order ends elsewhere.
    const Matrix4x4 m = RotationYawPitchRoll(kQuarter, kQuarter, kQuarter);
    ExpectNear(TransformCoord({1, 0, 0}, m), {1, 0, 0}, "x");
    ExpectNear(TransformCoord({0, 0, 1}, m), {0, -1, 0}, "z");
}

TEST(Rotation3D, TransformDividesByW) {
    Matrix4x4 m = RotationYawPitchRoll(0, 0, 0);
    m.m[3][3] = 2.0f;
    m.m[3][0] = 4.0f;
    ExpectNear(TransformCoord({2, 6, 8}, m), {3, 3, 4}, "w = 2");
}

TEST(Rotation3D, BlitAnglesKeepFractionsOfADegree) {
    // 1 degree as scripts give it is 182 / 65,536 of a turn: a rotation, not
    // none.
    EXPECT_NEAR(AngleToRadians(182), 182.0 * 360 / 65536 * 0.017453292, 1e-7);
    EXPECT_NEAR(AngleToRadians(16384), kQuarter, 1e-6f);
    // The blit's yaw is the negated y angle.
    ExpectNear(TransformCoord({0, 0, 1}, BlitRotation(0, 16384, 0)), {-1, 0, 0}, "angle y");
    ExpectNear(TransformCoord({0, 1, 0}, BlitRotation(0, 0, 16384)), {0, 0, 1}, "angle x");
    ExpectNear(TransformCoord({1, 0, 0}, BlitRotation(16384, 0, 0)), {0, 1, 0}, "angle z");
}

}  // namespace
