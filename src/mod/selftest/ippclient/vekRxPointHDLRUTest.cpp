// The point fields of I++ answers: X, Y, Z and IJK read with and without further fields,
// IJK kept unnormalised, fields that are not point fields refused after the fields before
// them were set, R() read only as a field of its own (never from "ER("), and numbers beyond
// the range of a double refused in every reader.

#include "vekCoordinate.h"
#include "vekHeadOrientation.h"
#include "vekRxFieldParsers.h"
#include "vekRxPointHDLR.h"
#include "vekRxServerEventHDLR.h"
#include "vekServerEvents.h"
#include "vekUTest.h"
#include "vekVPoint.h"
#include "zolServerInterface.h"

#include <cmath>
#include <string>

class vekRxPointHDLRUTest : public vekUTest
{
public:
    // The groups do not depend on each other. Each numbers its checks from its own base (1, 100,
    // 200, 300, 400), so the number of a failed check tells which group it came from.
    bool Run() override
    {
        CheckPartTable();
        CheckRefusals();
        CheckRotary();
        CheckWholeTexts();
        CheckBeyondRange();
        return HasPassed();
    }

private:
    // The tolerance is absolute. An infinite value or a NaN fails the comparison, so a number
    // wrongly read as infinite cannot pass.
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
        // Each line takes four numbers, 12 to 15 and 16 to 19. The second line has the same point
        // followed by ER and tool fields, which must neither fail the parse nor change the vector.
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
        // The parser sets fields from left to right and stops at the first one it refuses, so a
        // false result can still leave a changed point. The expected X records how far it came.
        struct Row
        {
            const char* text;
            double x; // X after the parse, which starts from X = 9
        };
        // In "X(2), Q(3)" X is already 2 when Q is refused, while in "Y(1), X(abc)" the refused
        // field is X itself, which keeps its 9. An overflow in IJK likewise leaves the earlier
        // X(5) in place.
        const Row rows[] = {
            {"X(1), Tool.C(0)", 1.0},
            {"X(2), Q(3)", 2.0},
            {"Y(1), X(abc)", 9.0},
            {"", 9.0},
            {"garbage", 9.0},
            // A number beyond the range of a double is refused, never read as infinite.
            {"X(1e999), Y(2), Z(3), IJK(0,0,1)", 9.0},
            {"X(-1e400)", 9.0},
            {"X(5), IJK(0,0,1e999)", 5.0},
            {"X(4), Y(1E+400)", 4.0},
        };
        int check = 100;
        for (const Row& row : rows)
        {
            vekVPoint point;
            // No row contains 9 as an X value, so a 9 after the parse means that X was not
            // written.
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
        // "ER(" ends in the same characters as "R(", so a plain text search would find 0.75 in the
        // third row. The fourth row has both fields and must give -3, the value of the real R.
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
            // The value counts only when a rotary field was found; the 0.0 in the other rows is a
            // filler.
            Assert(check++, found == row.found && (!found || Near(value, row.value)), message);
        }
    }

    // The position and sphere answers: read whole, or not at all when a number is out of range.
    void CheckWholeTexts()
    {
        // One row type serves both tables: x is the place's X for positions and the centre's X for
        // spheres, and it is ignored when the text should be refused.
        struct Row
        {
            const char* text;
            bool read;
            double x; // X of the place or centre when read
        };
        // Empty brackets, as in Tool.A(), are accepted in a position. An overflow refuses the
        // whole text, whether it stands in the first field or in a later one such as Tool.B.
        const Row positions[] = {
            {"X(1), Y(2), Z(3), Tool.A(), Tool.B(0), Tool.C(0)", true, 1.0},
            {"X(1e999), Y(2), Z(3), Tool.A(0), Tool.B(0), Tool.C(0)", false, 0.0},
            {"X(1), Y(2), Z(3), Tool.A(0), Tool.B(-1e400), Tool.C(0)", false, 0.0},
        };
        int check = 300;
        for (const Row& row : positions)
        {
            // Starts at 7 to show that a refused text writes nothing: the third row has a good
            // X(1) before the bad Tool.B, yet X must still be 7. ParsePointFields differs here, as
            // it keeps the fields it has read.
            vekCoordinate place(7.0, 7.0, 7.0);
            vekHeadOrientation orientation;
            const bool read = vekRxFieldParsers::ParsePosition(row.text, place, orientation);
            vekString message;
            message.Format("Position \"%s\" should be %s; gave %s with X %g", row.text, row.read ? "read" : "refused",
                           read ? "read" : "refused", place.GetX());
            Assert(check++, read == row.read && Near(place.GetX(), row.read ? row.x : 7.0), message);
        }
        // The last row has a valid centre and only the sphericity overflows; the centre must stay
        // at 7 all the same.
        const Row spheres[] = {
            {"SphereCentre(1, 2, 3), Sphericity(0.5)", true, 1.0},
            {"SphereCentre(1, 2, -1e400), Sphericity(0.5)", false, 0.0},
            {"SphereCentre(1, 2, 3), Sphericity(1e999)", false, 0.0},
        };
        for (const Row& row : spheres)
        {
            vekCoordinate centre(7.0, 7.0, 7.0);
            double sphericity = 0.0;
            const bool read = vekRxFieldParsers::ParseSphere(row.text, centre, sphericity);
            vekString message;
            message.Format("Sphere \"%s\" should be %s; gave %s with X %g", row.text, row.read ? "read" : "refused",
                           read ? "read" : "refused", centre.GetX());
            Assert(check++, read == row.read && Near(centre.GetX(), row.read ? row.x : 7.0), message);
        }
    }

    // A measured point with a number beyond range is an error of its answer, not a point.
    void CheckBeyondRange()
    {
        // 400 nines are about 1e400, while the largest double is about 1.8e308, so this number
        // overflows without having an exponent.
        const std::string digits(400, '9');
        struct Row
        {
            std::string text;
            bool beyond;
        };
        // Only overflow counts as beyond range. 1e-999 is too small for a double but passes, and
        // so does a word in brackets such as Switch.
        const Row rows[] = {
            {"X(1e999), Y(2), Z(3), IJK(0,0,1)", true},
            {"X(1), IJK(0,0,-1E+400)", true},
            {"X(" + digits + ")", true},
            {"X(1.5), Y(-2.0E-001), Z(3), IJK(0,0,1), ER(0.1)", false},
            {"ChangeToolAction(Switch), X(1), Tool.A(90)", false},
            {"X(1e-999)", false},
        };
        int check = 400;
        for (const Row& row : rows)
        {
            vekString message;
            // The precision of 60 keeps the text with the 400 digits from filling the message.
            message.Format("\"%.60s\" should %shold a number beyond range", row.text.c_str(), row.beyond ? "" : "not ");
            Assert(check++, vekRxFieldParsers::HoldsNumberBeyondRange(row.text.c_str()) == row.beyond, message);
        }
        // The server is not initialised, so there is no connection; the handlers get their text
        // directly and the outcome is read from the interface's point count and error state.
        vekServerEvents events;
        zolServerInterface server("127.0.0.1", &events);
        vekRxPointHDLR handler(&server);
        handler.OnData("X(1e999), Y(2), Z(3), IJK(0,0,1)");
        Assert(check++, server.GetMeasuredPointCount() == 0, "A point with X(1e999) should not be measured");
        Assert(check++, server.InError(), "A point with X(1e999) should be an error of its answer");
        // Events reach the interface through a different handler, with the point fields wrapped in
        // PtMeas(...), so the refusal is checked on this path too. The count is still 0 from the
        // step before.
        vekRxServerEventHDLR eventHandler(&server);
        eventHandler.OnEvent("PtMeas(X(1), Y(-1e400), Z(3), IJK(0,0,1))");
        Assert(check++, server.GetMeasuredPointCount() == 0, "A PtMeas event with Y(-1e400) should not be measured");
    }
};

VEK_REGISTER_UTEST(vekRxPointHDLRUTest);
