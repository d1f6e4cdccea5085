#pragma once
// TEMPORARY until the viewer lands.
void OpenGuide();
