#pragma once
// What a print job tells its printing steps: the pages it prints (the first and the last, the
// one printing now) and the band a header or footer step draws in, in the page's units.

#include "plRect.h"

struct vekPrintInfo
{
    int minPage = 1;
    // Set by the job's set-up step; a job whose set-up set nothing prints no page.
    int maxPage = 0;
    int currentPage = 1;
    platform::Rect drawRect;
};
