// The demo's start-up in this test process: a real 800 x 600 window and context, the five
// images made by the generator in a scratch folder (the working directory from then on),
// and the projection, light and resources the demo sets up before its first frame.
#pragma once

namespace scene_test {

// Runs the start-up once per process; later calls return at once.
void StartScene();

}  // namespace scene_test
