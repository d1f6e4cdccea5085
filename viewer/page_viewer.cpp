// TEMPORARY until the viewer lands.
#include "viewer/page_viewer.h"
void OpenGuide() {}
