/*
 * Fills the table of OpenGL function pointers by name through SDL, so a GL context has to be
 * current on the calling thread before Load runs. Load hands each member and its GL name to Get,
 * which stores the address and reports whether there was one, and the results are folded into a
 * single bool. A name missing here leaves its member null without making Load fail, so a new
 * member needs its own line in Load.
 */
#include "frontend/sdl/GlFunctions.h"

#include <SDL_video.h>

namespace sv {

namespace {

// F is deduced from the member passed in, so one helper serves every signature. Nothing checks
// that the name belongs to that signature: a mismatched pair compiles and goes wrong at the call.
template <typename F>
bool Get(F& f, const char* name) {
    // SDL returns a plain void*, hence the cast to the function pointer type. A failed lookup
    // overwrites the member with null, even if an earlier Load had filled it.
    f = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    return f != nullptr;
}

}  // namespace

bool GlFunctions::Load() {
    bool ok = true;
    // &= does not short-circuit, so a missing function turns ok false for good while the lookups
    // after it still run.
    ok &= Get(GetIntegerv, "glGetIntegerv");
    ok &= Get(GetString, "glGetString");
    ok &= Get(GetError, "glGetError");
    ok &= Get(Viewport, "glViewport");
    ok &= Get(Scissor, "glScissor");
    ok &= Get(Enable, "glEnable");
    ok &= Get(Disable, "glDisable");
    ok &= Get(BlendFunc, "glBlendFunc");
    ok &= Get(ClearColor, "glClearColor");
    ok &= Get(Clear, "glClear");
    ok &= Get(GenTextures, "glGenTextures");
    ok &= Get(DeleteTextures, "glDeleteTextures");
    ok &= Get(BindTexture, "glBindTexture");
    ok &= Get(TexParameteri, "glTexParameteri");
    ok &= Get(TexImage2D, "glTexImage2D");
    ok &= Get(TexSubImage2D, "glTexSubImage2D");
    ok &= Get(PixelStorei, "glPixelStorei");
    ok &= Get(ReadPixels, "glReadPixels");
    ok &= Get(DrawElements, "glDrawElements");
    ok &= Get(Finish, "glFinish");
    ok &= Get(Flush, "glFlush");
    ok &= Get(FenceSync, "glFenceSync");
    ok &= Get(ClientWaitSync, "glClientWaitSync");
    ok &= Get(DeleteSync, "glDeleteSync");
    ok &= Get(ActiveTexture, "glActiveTexture");
    ok &= Get(GenBuffers, "glGenBuffers");
    ok &= Get(DeleteBuffers, "glDeleteBuffers");
    ok &= Get(BindBuffer, "glBindBuffer");
    ok &= Get(BufferData, "glBufferData");
    ok &= Get(BufferSubData, "glBufferSubData");
    ok &= Get(GenVertexArrays, "glGenVertexArrays");
    ok &= Get(DeleteVertexArrays, "glDeleteVertexArrays");
    ok &= Get(BindVertexArray, "glBindVertexArray");
    ok &= Get(EnableVertexAttribArray, "glEnableVertexAttribArray");
    ok &= Get(VertexAttribPointer, "glVertexAttribPointer");
    ok &= Get(CreateShader, "glCreateShader");
    ok &= Get(ShaderSource, "glShaderSource");
    ok &= Get(CompileShader, "glCompileShader");
    ok &= Get(GetShaderiv, "glGetShaderiv");
    ok &= Get(GetShaderInfoLog, "glGetShaderInfoLog");
    ok &= Get(DeleteShader, "glDeleteShader");
    ok &= Get(CreateProgram, "glCreateProgram");
    ok &= Get(AttachShader, "glAttachShader");
    ok &= Get(BindAttribLocation, "glBindAttribLocation");
    ok &= Get(LinkProgram, "glLinkProgram");
    ok &= Get(GetProgramiv, "glGetProgramiv");
    ok &= Get(GetProgramInfoLog, "glGetProgramInfoLog");
    ok &= Get(UseProgram, "glUseProgram");
    ok &= Get(DeleteProgram, "glDeleteProgram");
    ok &= Get(GetUniformLocation, "glGetUniformLocation");
    ok &= Get(Uniform1i, "glUniform1i");
    ok &= Get(Uniform2f, "glUniform2f");
    ok &= Get(GenFramebuffers, "glGenFramebuffers");
    ok &= Get(DeleteFramebuffers, "glDeleteFramebuffers");
    ok &= Get(BindFramebuffer, "glBindFramebuffer");
    ok &= Get(FramebufferTexture2D, "glFramebufferTexture2D");
    ok &= Get(CheckFramebufferStatus, "glCheckFramebufferStatus");
    return ok;
}

}  // namespace sv
