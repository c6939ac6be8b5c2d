/*
 * Builds a framebuffer from renderbuffers, which can be drawn to but not sampled as textures. The
 * constructor leaves the new framebuffer bound, so a caller must bind its own target again.
 */
#include "host/render/OffscreenFrame.h"

#include "host/render/Gl.h"

namespace ly {

OffscreenFrame::OffscreenFrame(int width, int height, int samples, bool withDepth)
    : width_(width), height_(height), samples_(samples) {
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  if (withDepth) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Size and sample count must match the colour buffer's, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
}

OffscreenFrame::~OffscreenFrame() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &color_);
  // Without a depth buffer this name is 0, which GL ignores.
  glDeleteRenderbuffers(1, &depth_);
}

}  // namespace ly
