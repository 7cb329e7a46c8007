/*
 * Holds a table of OpenGL function pointers, which start out null and are filled by Load once a
 * context is current. Calls then go through the members, as in gl.Clear(mask), and act on whatever
 * context is current at that moment. A false return from Load can leave some members set and
 * others null, so the table as a whole is usable only after it returned true. The struct owns no
 * GL objects and has no cleanup of its own; a copy just holds the same addresses.
 */
#pragma once
#include <SDL_opengl.h>

namespace sv {

// The OpenGL entry points the graphics card back end calls, looked up through SDL in the
// current context (so that nothing links against a GL library at build time).
struct GlFunctions {
    // Looks every entry point up; false when one is missing.
    bool Load();

    // These signatures are spelled out by hand, while the later members use the PFNGL...PROC types
    // from the GL headers. APIENTRY carries the calling convention, which on 32-bit Windows
    // differs from the default, so dropping it would break the calls there.
    void(APIENTRY* GetIntegerv)(GLenum, GLint*) = nullptr;
    const GLubyte*(APIENTRY* GetString)(GLenum) = nullptr;
    GLenum(APIENTRY* GetError)() = nullptr;
    void(APIENTRY* Viewport)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void(APIENTRY* Scissor)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void(APIENTRY* Enable)(GLenum) = nullptr;
    void(APIENTRY* Disable)(GLenum) = nullptr;
    void(APIENTRY* BlendFunc)(GLenum, GLenum) = nullptr;
    void(APIENTRY* ClearColor)(GLfloat, GLfloat, GLfloat, GLfloat) = nullptr;
    void(APIENTRY* Clear)(GLbitfield) = nullptr;
    void(APIENTRY* GenTextures)(GLsizei, GLuint*) = nullptr;
    void(APIENTRY* DeleteTextures)(GLsizei, const GLuint*) = nullptr;
    void(APIENTRY* BindTexture)(GLenum, GLuint) = nullptr;
    void(APIENTRY* TexParameteri)(GLenum, GLenum, GLint) = nullptr;
    void(APIENTRY* TexImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum,
                               const void*) = nullptr;
    void(APIENTRY* TexSubImage2D)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum,
                                  const void*) = nullptr;
    void(APIENTRY* PixelStorei)(GLenum, GLint) = nullptr;
    void(APIENTRY* ReadPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*) = nullptr;
    // With an index buffer bound, the last argument is a byte offset into that buffer, not an
    // address: starting at index 6 of 32-bit indices means passing 24 cast to a pointer.
    void(APIENTRY* DrawElements)(GLenum, GLsizei, GLenum, const void*) = nullptr;
    void(APIENTRY* Finish)() = nullptr;
    void(APIENTRY* Flush)() = nullptr;
    // A fence marks a point in the command stream; ClientWaitSync can then wait for the card to
    // reach it, where Finish waits for everything issued. The fence must have been flushed to the
    // card, or the wait may never see it signalled. Each one lasts until DeleteSync.
    PFNGLFENCESYNCPROC FenceSync = nullptr;
    PFNGLCLIENTWAITSYNCPROC ClientWaitSync = nullptr;
    PFNGLDELETESYNCPROC DeleteSync = nullptr;
    PFNGLACTIVETEXTUREPROC ActiveTexture = nullptr;
    PFNGLGENBUFFERSPROC GenBuffers = nullptr;
    PFNGLDELETEBUFFERSPROC DeleteBuffers = nullptr;
    PFNGLBINDBUFFERPROC BindBuffer = nullptr;
    PFNGLBUFFERDATAPROC BufferData = nullptr;
    PFNGLBUFFERSUBDATAPROC BufferSubData = nullptr;
    PFNGLGENVERTEXARRAYSPROC GenVertexArrays = nullptr;
    PFNGLDELETEVERTEXARRAYSPROC DeleteVertexArrays = nullptr;
    PFNGLBINDVERTEXARRAYPROC BindVertexArray = nullptr;
    PFNGLENABLEVERTEXATTRIBARRAYPROC EnableVertexAttribArray = nullptr;
    PFNGLVERTEXATTRIBPOINTERPROC VertexAttribPointer = nullptr;
    PFNGLCREATESHADERPROC CreateShader = nullptr;
    PFNGLSHADERSOURCEPROC ShaderSource = nullptr;
    PFNGLCOMPILESHADERPROC CompileShader = nullptr;
    PFNGLGETSHADERIVPROC GetShaderiv = nullptr;
    PFNGLGETSHADERINFOLOGPROC GetShaderInfoLog = nullptr;
    PFNGLDELETESHADERPROC DeleteShader = nullptr;
    PFNGLCREATEPROGRAMPROC CreateProgram = nullptr;
    PFNGLATTACHSHADERPROC AttachShader = nullptr;
    // Takes effect at the next LinkProgram, so it has to be called before linking.
    PFNGLBINDATTRIBLOCATIONPROC BindAttribLocation = nullptr;
    PFNGLLINKPROGRAMPROC LinkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC GetProgramiv = nullptr;
    PFNGLGETPROGRAMINFOLOGPROC GetProgramInfoLog = nullptr;
    PFNGLUSEPROGRAMPROC UseProgram = nullptr;
    PFNGLDELETEPROGRAMPROC DeleteProgram = nullptr;
    // Gives -1 for a name that is not an active uniform, and the Uniform calls silently ignore
    // that location. They write to the program made current by UseProgram.
    PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation = nullptr;
    PFNGLUNIFORM1IPROC Uniform1i = nullptr;
    PFNGLUNIFORM2FPROC Uniform2f = nullptr;
    PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus = nullptr;
};

}  // namespace sv
