#pragma once
#include <cstdint>

// Three-dimensional rotation of the rotated blits and of the bounds of
// rotated objects, in single precision, with row vectors (v' = v * M). Both
// users build their matrix and turn their corners here, so what is drawn and
// where it is thought to be agree.

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

struct Matrix4x4 {
    float m[4][4] = {};
};

// The rotation by roll about z, then pitch about x, then yaw about y.
Matrix4x4 RotationYawPitchRoll(float yaw, float pitch, float roll);

// v as the point (x, y, z, 1) times m, divided by the resulting w.
Vec3 TransformCoord(const Vec3& v, const Matrix4x4& m);

// An angle in 65,536ths of a turn as radians: angle x 360 / 65536 x
// 0.017453292, without rounding the degrees. Whole degrees would not do:
// speed and radial lines are drawn turned by the very angle they move along,
// which the sine tables follow to 1/65,536 of a turn, a script's 30 degrees
// (5,461) would draw at 29, and a turn of one degree per frame (182 a frame)
// would not turn at all.
float AngleToRadians(int32_t angle);

// The rotation of a blit given its three angles: yaw = -angleY,
// pitch = angleX, roll = angleZ.
Matrix4x4 BlitRotation(int32_t angleZ, int32_t angleY, int32_t angleX);
