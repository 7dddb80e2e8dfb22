#pragma once
// Any object that a node data carries along: owned by the node data and deleted with it.

class vekTreeAttachment
{
public:
    vekTreeAttachment() = default;
    vekTreeAttachment(const vekTreeAttachment&) = delete;
    vekTreeAttachment& operator=(const vekTreeAttachment&) = delete;
    virtual ~vekTreeAttachment();
};
