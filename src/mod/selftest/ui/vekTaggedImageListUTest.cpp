// The tagged image list: images addressed by tag, their selected twins, strips, the default
// tag, and a folder of pictures loaded with their relative names as tags.

#include "vekDIB.h"
#include "vekStringArray.h"
#include "vekTaggedImageList.h"
#include "vekUTest.h"
#include "vekUTestDataFilename.h"
#include "vekWndUtils.h"

#include "plDesktop.h"

// Follows the image and tag counts of a vekTaggedImageList as pictures are added, and checks which
// index each tag answers. The first list is built up step by step, so its checks depend on the
// order of the calls before them. Two further lists start afresh for a folder of pictures and for
// a strip, which keeps their tags and indices apart from the first.
class vekTaggedImageListUTest : public vekUTest
{
public:
    bool Run() override
    {
        const uint32_t white = 0xFFFFFF;
        vekUTestDataFilename bitmaps(this, "vekui/Bitmaps");
        // The folder stays in the list of paths after the test, so the lookup keeps a second run
        // from adding it again.
        if (GetBitmapPaths().Find(bitmaps.GetString()) < 0)
            GetBitmapPaths().Add(bitmaps);
        vekTaggedImageList list(nullptr, 100, white, vekString("DEFAULTLISTICON"), vekString(), vekString("DEFAULTLISTICON"));
        Assert(1, list.GetBackgroundColour() == white, "Background color not correct");
        list.Create(-1, -1);
        // A created list already holds the default image and its selected twin, at indices 0 and 1
        // as checks 6 and 7 show.
        Assert(2, list.GetImageCount() == 2, "Image count not correct");
        Assert(3, list.GetTags().GetCount() == 2, "tags count not correct");
        MakeAndDropList();

        vekDIB picture;
        picture.LoadFileMasked(FindBitmapResource(vekString("DEFAULTLISTICON")),
                               platform::Desktop::GetSystemColor(platform::Desktop::ColorButtonFace));
        // The picture brings its selected twin along, so the count goes from 2 to 4 and default2
        // gets indices 2 and 3.
        list.AddDIB(picture, vekString("default2"), true);
        Assert(4, list.GetImageCount() == 4, "Image count not correct");
        Assert(5, list.GetTags().GetCount() == 4, "tags count not correct");
        Assert(6, list.GetImage(vekString("default"), false) == 0, "image not found");
        Assert(7, list.GetSelectedImage(vekString("default")) == 1, "image not found");
        Assert(8, list.GetImage(vekString("default2"), false) == 2, "image not found");
        Assert(9, list.GetSelectedImage(vekString("default2")) == 3, "image not found");
        for (const char* tag : {"default3", "default4", "default5", "default6"})
            list.AddTaggedImage(picture, vekString(tag), true);
        SetExpectedAsserts(1);
        // Index 3 is the selected twin of default2, and check 14 relies on it being the default
        // from here on.
        list.SetDefaultTagIndex(3);
        CheckExpectedAsserts(10);
        list.AddTaggedImage(list.MakeSelectedImage(picture), vekString("default3_selected"), true);
        // The picture just added under "default3_selected" must be the one answered as the
        // selected image of default3, so its index is the last: the tag count less one.
        Assert(11, list.GetTags().GetCount() == list.GetSelectedImage(vekString("default3")) + 1, "image not found");
        // The unknown tag is asked for with false and still answers index 3, a selected image,
        // because the default index is used as it stands.
        Assert(14, list.GetImage(vekString("unknown"), false) == 3 && list.IsSelectedImage(3) && !list.IsSelectedImage(2),
               "an unknown tag did not answer the default tag's image");

        vekUTestDataFilename folder(this, "vekui/Resources");
        vekTaggedImageList second(nullptr, 20, white, vekString("DEFAULTLISTICON"), vekString(), vekString("DEFAULTLISTICON"));
        second.Create(-1, -1);
        second.LoadFolder(folder, true);
        Assert(12, second.GetTags().GetCount() > 25, "Not enough bitmaps");
        vekString message("a picture of the folder is not tagged with its name; the folder ");
        message += folder;
        message += ", the tags:";
        // Up to four tags go into the message, so a failure shows how the names were formed. The
        // count check covers a list with fewer.
        for (int i = 0; i < second.GetTags().GetCount() && i < 4; ++i) {
            message += " ";
            message += second.GetTags().GetString(i);
        }
        Assert(13, second.IndexOfTag(vekString("treescan"), false) >= 0 && second.IndexOfTag(vekString("treescan"), true) >= 0,
               message);

        // A 48 x 16 strip in a list of 16-pixel images: three images and three selected ones.
        vekTaggedImageList strips(nullptr, 16, white, vekString(), vekString(), vekString("DEFAULTLISTICON"));
        strips.Create(-1, -1);
        strips.AddFromResourceName(vekString("arrow"), vekString("arrow"), true);
        // The default pair takes indices 0 and 1, and 48 / 16 = 3 images with their twins make 2 +
        // 6 = 8. The plain images come first, at 2 to 4, which leaves 5 to 7 for the selected
        // ones.
        Assert(15, strips.GetImageCount() == 8 && strips.IndexOfTag(vekString("arrow"), false) == 2
                       && strips.IndexOfTag(vekString("arrow1"), false) == 3 && strips.IndexOfTag(vekString("arrow2"), false) == 4,
               "a strip of three images was not tagged arrow, arrow1, arrow2");
        return HasPassed();
    }

private:
    // Makes a list with the same default tag as the one in Run and destroys it on return. The
    // later checks in Run then show that the first list still works.
    void MakeAndDropList()
    {
        vekTaggedImageList list(nullptr, 100, 0xFFFFFF, vekString("DEFAULTLISTICON"), vekString(), vekString("DEFAULTLISTICON"));
        list.Create(-1, -1);
    }
};

VEK_REGISTER_UTEST(vekTaggedImageListUTest);
