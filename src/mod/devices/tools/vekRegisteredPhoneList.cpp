/*
 * Keeps the registered numbers twice, in an XML file and in an array in memory. Lookups use the
 * array, while adding and removing load the file afresh, change the document, save it and then
 * keep the array in step.
 */
#include "vekRegisteredPhoneList.h"

#include "vekFileUtils.h"
#include "vekXMLDataLoader.h"
#include "vekXMLDoc.h"
#include "vekXMLElement.h"

namespace
{
const char kRoot[] = "RegisteredUsers";
const char kUser[] = "User";
const char kPhoneNumber[] = "PhoneNumber";

vekString ListFileName()
{
    vekString name;
    // With the user's configuration: it decides who may command the program, so no other
    // user may write it, and it outlives a restart of the computer.
    vekString folder = GetUserConfigDirectory();
    if (folder.IsEmpty())
        folder = GetTempDirectory();
    // The folder is put straight before the file name, so its text has to bring the separator at
    // its end.
    name.Format("%sRegisteredPhoneList.xml", folder.GetString());
    return name;
}
} // namespace

vekRegisteredPhoneList::vekRegisteredPhoneList() : vekFileName(ListFileName())
{
    if (FileExists(GetString()))
        Load();
}

vekRegisteredPhoneList::~vekRegisteredPhoneList() = default;

void vekRegisteredPhoneList::Load()
{
    vekXMLDataLoader loader(GetString());
    // Children count from 1, and each must be left again before the next index is looked up at the
    // same level.
    for (int i = 1; loader.EnterChildAt(i); ++i) {
        vekString number;
        loader.ReadString(kPhoneNumber, number);
        m_numbers.Add(number);
        loader.LeaveSection();
    }
}

bool vekRegisteredPhoneList::IsInFile(const vekString& number) const
{
    // An entry without a number could be loaded as an empty text; a message without a sender must
    // not match it.
    return !number.IsEmpty() && m_numbers.Find(number.GetString()) >= 0;
}

bool vekRegisteredPhoneList::AddNumber(const vekString& number)
{
    vekXMLDoc document;
    if (FileExists(GetString())) {
        if (document.Load(GetString()) && IsInFile(number))
            return false;
    }
    // Reached with no usable document: a file holding the bare root is written and loaded, so the
    // entry below has a parent.
    if (!document.IsLoaded() || document.GetRootElement() == nullptr) {
        vekXMLDoc created(kRoot);
        if (!created.Save(GetString()) || !document.Load(GetString()))
            return false;
    }
    vekXMLElement user(kUser, document);
    vekXMLElement phone(kPhoneNumber, number.GetString(), document);
    user.AddChild(phone);
    document.GetRootElement()->AddChild(user);
    const bool saved = document.Save(GetString());
    m_numbers.Add(number);
    return saved;
}

bool vekRegisteredPhoneList::RemoveNumber(const vekString& number)
{
    vekXMLDoc document;
    if (!document.Load(GetString()) || document.GetRootElement() == nullptr)
        return false;
    bool removed = false;
    vekXMLElement child;
    int found = document.GetRootElement()->GetFirstChild(child);
    while (found == 0) {
        if (child.GetChildText(kPhoneNumber) == number) {
            child.Delete();
            m_numbers.Remove(number.GetString());
            removed = true;
            // The walk ends here because the deleted element can no longer lead to a next sibling.
            break;
        }
        found = child.GetNextSibling(child);
    }
    document.Save(GetString());
    return removed;
}
