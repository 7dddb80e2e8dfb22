#pragma once
// Base of the converters that turn a scan request into profile sections for a position
// handler. Neither the handler nor the move parameters are owned.

class vekMoveParameters;
class vekPositionHandler;

class vekScanConverter
{
public:
    vekScanConverter(vekPositionHandler* handler, vekMoveParameters* parameters)
        : m_handler(handler), m_parameters(parameters)
    {
    }
    vekScanConverter(const vekScanConverter&) = delete;
    vekScanConverter& operator=(const vekScanConverter&) = delete;
    virtual ~vekScanConverter();

    // Hands the sections to the position handler; false when the request cannot be converted.
    virtual bool Convert() = 0;

    vekPositionHandler* GetPositionHandler() const { return m_handler; }
    vekPositionHandler* GetHandler() const { return m_handler; }
    void SetPositionHandler(vekPositionHandler* handler) { m_handler = handler; }
    vekMoveParameters* GetMoveParameters() const { return m_parameters; }
    void SetMoveParameters(vekMoveParameters* parameters) { m_parameters = parameters; }

private:
    vekPositionHandler* m_handler;
    vekMoveParameters* m_parameters;
};
