// The program's spine: the start-up question, the window, the frame loop, shut-down.
#include <GL/gl.h>

#include "app/demo.h"
#include "app/frame.h"
#include "app/resources.h"

namespace velvik {

void StartDemo() {
  OGLWindowSetting(1, "", 1, "");
  CreateOGLWindow("Esempio su come usare il generatore di particelle", 800, 600, 32, FullScreen);
  OpenGL_Init(100, 0, 0, 0, 0);
  SetGLRefractive();
  SetGLLight(GL_LIGHT0, 0, 0, 0, 0.1f);
  OpenGL_CreateList();
}

void RunDemo() {
  // Only Yes runs full screen: a box that could not be shown (0) is no answer, and the demo
  // then opens its ordinary window rather than take the whole screen unasked.
  FullScreen = MessageBoxA(0, "Settare lo schermo intero?  ", "Video!", MB_YESNO | MB_ICONQUESTION) == IDYES;
  StartDemo();

  do {
    glClear(GL_COLOR_BUFFER_BIT);
    SetGLMsg();
    OpenGL_Draw();
    SwapBuffers(DCWindow);
  } while (Active);

  DeleteOGLWindow();
}

}  // namespace velvik
