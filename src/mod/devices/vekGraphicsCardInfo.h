#pragma once
// The graphics card as the system's OpenGL driver names it.

class vekString;

// The OpenGL vendor and renderer strings; each that is not available is the translated
// "Could not be determined".
void GetGraphicsCardInfo(vekString& vendor, vekString& model);
