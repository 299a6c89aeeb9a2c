// Points and sizes: three 32-bit floats.
#pragma once

#include <cmath>

namespace mrv {

// Holds three floats that serve as a point or as a size: Coord and Size are aliases of this one
// type, and width, height and depth are the same storage as x, y and z, so setW also changes what
// getX returns.
struct Vec3f {
  float x = 0, y = 0, z = 0;
  Vec3f() = default;
  constexpr Vec3f(float ax, float ay, float az = 0) : x(ax), y(ay), z(az) {}
  float getX() const { return x; }
  float getY() const { return y; }
  float getZ() const { return z; }
  float getW() const { return x; }
  float getH() const { return y; }
  float getD() const { return z; }
  void setX(float v) { x = v; }
  void setY(float v) { y = v; }
  void setZ(float v) { z = v; }
  void setW(float v) { x = v; }
  void setH(float v) { y = v; }
  void setD(float v) { z = v; }
  // There is no range check: any index other than 0 or 1, negative ones included, selects z.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  Vec3f operator+(const Vec3f& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3f operator-(const Vec3f& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3f operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3f operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3f& operator+=(const Vec3f& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  // Compares exactly, without tolerance; a vector with a NaN component is unequal even to itself.
  bool operator==(const Vec3f& o) const { return x == o.x && y == o.y && z == o.z; }
  bool operator!=(const Vec3f& o) const { return !(*this == o); }
  float norm() const { return std::sqrt(x * x + y * y + z * z); }
};

using Coord = Vec3f;
using Size = Vec3f;

}  // namespace mrv
