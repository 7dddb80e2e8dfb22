// Keeps the geometry test library non-empty while its tests are written.
int vekUTestGeometryAnchor = 0;
