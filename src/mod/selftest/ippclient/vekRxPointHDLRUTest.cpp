// The point fields of I++ answers: X, Y, Z and IJK read with and without further fields,
// IJK kept unnormalised, fields that are not point fields refused after the fields before
// them were set, and R() read only as a field of its own (never from "ER(").

#include "vekRxFieldParsers.h"
#include "vekRxPointHDLR.h"
#include "vekUTest.h"
#include "vekVPoint.h"

#include <cmath>

class vekRxPointHDLRUTest : public vekUTest
{
public:
    bool Run() override
    {
        CheckPartTable();
        CheckRefusals();
        CheckRotary();
        return HasPassed();
    }

private:
    static bool Near(double value, double expected) { return std::fabs(value - expected) <= 1e-9; }

    void CheckPartTable()
    {
        vekVPoint point;
        const char* const withXyz = "X(1.2345), Y(0.2345), Z(0.489)";
        Assert(1, vekRxPointHDLR::ParsePoint(withXyz, point), "Return failed");
        Assert(2, Near(point.GetPoint().GetX(), 1.2345), "X not parsed");
        Assert(3, Near(point.GetPoint().GetY(), 0.2345), "Y not parsed");
        Assert(4, Near(point.GetPoint().GetZ(), 0.489), "Z not parsed");

        Assert(5, vekRxPointHDLR::ParsePoint("X(1.2345), Y(0.2345), Z(0.489), IJK(0,0,-1)", point), "Return failed");
        Assert(6, Near(point.GetPoint().GetX(), 1.2345), "X not parsed");
        Assert(7, Near(point.GetPoint().GetY(), 0.2345), "Y not parsed");
        Assert(8, Near(point.GetPoint().GetZ(), 0.489), "Z not parsed");
        Assert(9, Near(point.GetVector().GetI(), 0.0), "I not parsed");
        Assert(10, Near(point.GetVector().GetJ(), 0.0), "J not parsed");
        Assert(11, Near(point.GetVector().GetK(), -1.0), "K not parsed");

        const char* const lines[] = {
            "X(1.2345), Y(0.2345), Z(0.489), IJK(0.52973,0.00074,-0.84816)",
            "X(1.2345), Y(0.2345), Z(0.489), IJK(0.52973,0.00074,-0.84816), ER(1.00000), Tool.A(0.00000), Tool.B(0.00000)",
        };
        int check = 12;
        for (const char* line : lines)
        {
            vekString message;
            message.Format("Return failed for \"%s\"", line);
            Assert(check++, vekRxPointHDLR::ParsePoint(line, point), message);
            Assert(check++, Near(point.GetVector().GetI(), 0.52973), "I not parsed");
            Assert(check++, Near(point.GetVector().GetJ(), 0.00074), "J not parsed");
            Assert(check++, Near(point.GetVector().GetK(), -0.84816), "K not parsed");
        }
    }

    void CheckRefusals()
    {
        struct Row
        {
            const char* text;
            double x; // X after the parse, which starts from X = 9
        };
        const Row rows[] = {
            {"X(1), Tool.C(0)", 1.0},
            {"X(2), Q(3)", 2.0},
            {"Y(1), X(abc)", 9.0},
            {"", 9.0},
            {"garbage", 9.0},
        };
        int check = 100;
        for (const Row& row : rows)
        {
            vekVPoint point;
            point.GetPointRef().SetX(9.0);
            const bool result = vekRxFieldParsers::ParsePointFields(row.text, point);
            vekString message;
            message.Format("\"%s\" should be refused with X %g; gave %s with X %g", row.text, row.x, result ? "true" : "false",
                           point.GetPoint().GetX());
            Assert(check++, !result && Near(point.GetPoint().GetX(), row.x), message);
        }
    }

    void CheckRotary()
    {
        struct Row
        {
            const char* text;
            bool found;
            double value;
        };
        const Row rows[] = {
            {"R(5)", true, 5.0},
            {"X(1), Y(2), Z(3), R(2.5), Tool.A(0)", true, 2.5},
            {"X(1), ER(0.75)", false, 0.0},
            {"X(1), ER(0.75), R(-3)", true, -3.0},
            {"X(1), Y(2)", false, 0.0},
        };
        int check = 200;
        for (const Row& row : rows)
        {
            double value = 0.0;
            const bool found = vekRxFieldParsers::ParseRotary(row.text, value);
            vekString message;
            message.Format("\"%s\" should give %s %g; gave %s %g", row.text, row.found ? "R" : "no R", row.value,
                           found ? "R" : "no R", value);
            Assert(check++, found == row.found && (!found || Near(value, row.value)), message);
        }
    }
};

VEK_REGISTER_UTEST(vekRxPointHDLRUTest);
