// Billboards: LockViewModelBegin moves to a point and discards the rotation and scale of
// the modelview matrix, so what is drawn until LockViewModelEnd faces the viewer.
#pragma once

namespace velvik {

// While true, LockViewModelBegin also scales the billboard frame by 0.1.
inline bool LockViewModelScale = true;

// Pushes two levels on the current matrix stack (which must be the modelview stack) and
// loads the translated modelview matrix with its upper-left 3 x 3 block set to identity.
void LockViewModelBegin(float X, float Y, float Z);
// Pops the two levels: the matrix is again exactly what it was before LockViewModelBegin.
void LockViewModelEnd();
// Turns the 0.1 scaling off for good.
void LockViewModelScaleOff();

}  // namespace velvik
