#pragma once
// What a database object draws in the 3-D view: made by the render databases, owned by its
// object and deleted with it or when the object's display becomes invalid.

class vekDBDisplayObject
{
public:
    vekDBDisplayObject() = default;
    vekDBDisplayObject(const vekDBDisplayObject&) = delete;
    vekDBDisplayObject& operator=(const vekDBDisplayObject&) = delete;
    virtual ~vekDBDisplayObject();
};
