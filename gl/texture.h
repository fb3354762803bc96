// One OpenGL texture made from a TGA image, with a full mipmap chain.
#pragma once

#include "gl/gl_api.h"
#include "gl/raw_data_loader.h"

class Texture {
 public:
  // Generates a texture name, then reads the image ("res:" resource or file
  // path) and uploads it; true when the texture was created. The generated
  // name is kept even when the image is refused.
  bool Load(const char* name);

  // Binds this texture to GL_TEXTURE_2D, loaded or not.
  void Bind();

  RawDataLoader loader;
  GLuint textureName = 0;
  int width = 0;   // texels
  int height = 0;  // texels
  GLenum format = 0;
};
