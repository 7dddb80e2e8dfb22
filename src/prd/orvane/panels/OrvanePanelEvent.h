#pragma once
// How an operator panel asks the frame's event router for something: the request is a
// vekDlgCallbackInfo of the code and one data item (and a text where the code has one),
// handed to the router's OnNotify. The router writes its integer answer into the record's
// parameter "Return" (vekDlgCallbackInfo::SetReturn); a router that gives no answer, or no
// router at all, counts as 0, "not done".

class vekListener;
class vekString;

class OrvanePanelEvent
{
public:
    // Codes the command-log dialogs send.
    static constexpr int CODE_RELOAD_MASTER = 49;
    static constexpr int CODE_SHOW_REPORT = 161;
    static constexpr int CODE_ALIGN_MODE = 162;
    static constexpr int CODE_MASTER_MODE = 163;
    static constexpr int CODE_COMPARE_MODE = 164;
    static constexpr int CODE_LOAD_MASTER = 165;
    // Which mode the gauge is in: the data is an int that the interface sets to
    // CODE_ALIGN_MODE, CODE_MASTER_MODE or CODE_COMPARE_MODE, and leaves for no mode.
    static constexpr int CODE_GAUGE_MODE = 166;
    // Sent by the frame to the command log: the gauge keeps no masters (no plug-in is loaded),
    // so the heading names none.
    static constexpr int CODE_NO_MASTERS = 167;
    // Sent by the frame to the command log: the master the gauge uses now (data: its name as
    // a vekString, empty for none).
    static constexpr int CODE_MASTER_IN_USE = 168;

    // The router's answer; 0 without a router or without an answer.
    static int Send(vekListener* target, int code, void* data, const vekString* text = nullptr);
};
