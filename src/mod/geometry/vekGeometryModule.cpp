// Anchor of the geometry module until its classes land.
int vekGeometryModuleAnchor = 0;
