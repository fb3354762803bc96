#include "gl/texture.h"

#include "gl/tga.h"

bool Texture::Load(const char* name) {
  glGenTextures(1, &textureName);

  RawData data;
  if (!loader.LoadRawData(name, data)) return false;
  TgaImage image;
  if (!DecodeTga(data.bytes.get(), data.length, image)) return false;
  format = image.format;

  glBindTexture(GL_TEXTURE_2D, textureName);
  // Rows of 8- and 24-bit images are not padded to four bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Minification samples the base level only, though the levels are built.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  // Every textured primitive is tinted by the current colour.
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  // The format doubles as the internal format; its result is not examined.
  gluBuild2DMipmaps(GL_TEXTURE_2D, static_cast<GLint>(format), image.width, image.height,
                    format, GL_UNSIGNED_BYTE, image.pixels);

  data.bytes.reset();
  height = image.height;
  width = image.width;
  return true;
}

void Texture::Bind() { glBindTexture(GL_TEXTURE_2D, textureName); }
