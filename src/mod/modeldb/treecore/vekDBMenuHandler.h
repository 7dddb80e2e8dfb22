#pragma once
// What a database object's attributes may name to extend its context menu: it adds its items
// to the menu being built and handles the commands the user chooses from them. Attribute
// records only point at a handler; it must outlive every object that names it.

class vekDBObject;
class vekMenuDef;

class vekDBMenuHandler
{
public:
    vekDBMenuHandler() = default;
    vekDBMenuHandler(const vekDBMenuHandler&) = delete;
    vekDBMenuHandler& operator=(const vekDBMenuHandler&) = delete;
    virtual ~vekDBMenuHandler();

    // Appends the handler's items to the menu.
    virtual void AddMenuItems(vekMenuDef& menu) = 0;
    // A command chosen on the object; answers whether it was handled.
    virtual bool OnMenuCommand(int command, vekDBObject& object) = 0;
};
