#pragma once
// Holder of one renderer for a derived drawing class: the renderer is owned and deleted with
// the holder. The four operations are the derived class's to supply; nothing in the system
// derives from it yet.

#include <memory>

class vekDBDisplayObject;

class vekDBRendering
{
public:
    // Takes ownership of the renderer (may be null).
    explicit vekDBRendering(vekDBDisplayObject* renderer);
    vekDBRendering(const vekDBRendering&) = delete;
    vekDBRendering& operator=(const vekDBRendering&) = delete;
    virtual ~vekDBRendering();

    virtual void RenderingHook1() = 0;
    virtual void RenderingHook2() = 0;
    virtual void RenderingHook3() = 0;
    virtual void RenderingHook4() = 0;

    vekDBDisplayObject* GetRenderer() const { return m_renderer.get(); }

private:
    std::unique_ptr<vekDBDisplayObject> m_renderer;
};
