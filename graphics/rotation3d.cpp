/*
 * Builds the rotation matrix of a blit from three angles and turns points with it. BlitRotation
 * converts the angles to radians and passes them on in the order yaw, pitch, roll; TransformCoord
 * then applies the result to each corner.
 */
#include "graphics/rotation3d.h"

#include <cmath>

Matrix4x4 RotationYawPitchRoll(float yaw, float pitch, float roll) {
    const float sy = std::sin(yaw), cy = std::cos(yaw);
    const float sp = std::sin(pitch), cp = std::cos(pitch);
    const float sr = std::sin(roll), cr = std::cos(roll);
    // Rz(roll) * Rx(pitch) * Ry(yaw), each in the row-vector form.
    Matrix4x4 r;
    // With roll alone at a quarter turn, row 0 becomes (0, 1, 0), so the x axis turns onto y.
    r.m[0][0] = cr * cy + sr * sp * sy;
    r.m[0][1] = sr * cp;
    r.m[0][2] = sr * sp * cy - cr * sy;
    r.m[1][0] = cr * sp * sy - sr * cy;
    r.m[1][1] = cr * cp;
    r.m[1][2] = sr * sy + cr * sp * cy;
    r.m[2][0] = cp * sy;
    r.m[2][1] = -sp;
    r.m[2][2] = cp * cy;
    r.m[3][3] = 1.0f;
    return r;
}

Vec3 TransformCoord(const Vec3& v, const Matrix4x4& m) {
    const float x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0];
    const float y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1];
    const float z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2];
    const float w = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + m.m[3][3];
    // The matrices built above have a w of 1, so for them the division changes nothing.
    return Vec3{x / w, y / w, z / w};
}

float AngleToRadians(int32_t angle) {
    // 16,384 gives 90 degrees, about 1.5708. Multiplying in double also keeps large angles from
    // overflowing 32 bits.
    return static_cast<float>(static_cast<double>(angle) * 360.0 / 65536.0 * 0.017453292);
}

Matrix4x4 BlitRotation(int32_t angleZ, int32_t angleY, int32_t angleX) {
    return RotationYawPitchRoll(-AngleToRadians(angleY), AngleToRadians(angleX),
                                AngleToRadians(angleZ));
}
