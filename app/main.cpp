/*
 * Program entry: runs the demo until it ends, then exits with 0.
 */
#include "app/demo.h"

int main() {
  velvik::RunDemo();
  return 0;
}
