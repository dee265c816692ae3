#pragma once

#include <GLES3/gl3.h>

#include "host/sdl/MeshData.h"

namespace vellary::host {

// A mesh uploaded once into a vertex array: attribute 0 position, 1 normal.
class GpuMesh {
  public:
    GpuMesh() = default;
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Draw() const;
    bool Valid() const { return vao_ != 0; }

  private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace vellary::host
