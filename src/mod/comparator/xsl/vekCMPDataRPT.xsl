<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output encoding="iso-8859-1" method="html"/>
  <xsl:param name="linRes" select="string('0.0000')"/>
  <xsl:param name="angRes" select="string('0.000')"/>
  <xsl:param name="vecRes" select="string('0.000000')"/>
  <xsl:template match="MeasuredData">
    <html>
      <head>
        <title>Measured Data Report</title>
        <link rel="stylesheet" type="text/css" href="vek_ReportStyle.css"/>
      </head>
      <body>
        <xsl:call-template name="printHeader"/>
        <xsl:apply-templates select="CoordinateSystem"/>
        <xsl:apply-templates select="NominalPoints"/>
        <xsl:apply-templates select="ErrorPoints"/>
        <xsl:apply-templates select="Statistics"/>
        <xsl:apply-templates select="State"/>
        <xsl:call-template name="printFooter"/>
      </body>
    </html>
  </xsl:template>
  <xsl:template xmlns:xsl="http://www.w3.org/1999/XSL/Transform" name="printHeader">
    <div class="header">
      <table width="100%" border="0">
        <tr>
          <td align="left" valign="top"/>
          <td>
            <h2>Measured Data Report</h2>
          </td>
        </tr>
        <tr>
          <td colspan="2" align="middle"/>
        </tr>
      </table>
    </div>
  </xsl:template>
  <xsl:template xmlns:xsl="http://www.w3.org/1999/XSL/Transform" match="CoordinateSystem[@title='Fitting Alignment']">
    <p/>
    <div class="fittingAlignment">
      <xsl:call-template name="fitting"/>
    </div>
  </xsl:template>
  <xsl:template xmlns:xsl="http://www.w3.org/1999/XSL/Transform" match="CoordinateSystem[@title='Fitting Result']">
    <p/>
    <div class="fittingResult">
      <xsl:call-template name="fitting"/>
    </div>
  </xsl:template>
  <xsl:template xmlns:xsl="http://www.w3.org/1999/XSL/Transform" name="fitting">
    <p/>
    <table border="1" class="tab" cellpadding="4" cellspacing="0">
      <tr>
        <td class="head" colspan="7"><xsl:value-of select="@title"/>: <xsl:value-of select="@name"/></td>
      </tr>
      <xsl:apply-templates select="Rotation"/>
      <xsl:apply-templates select="Translation"/>
    </table>
  </xsl:template>
  <xsl:template xmlns:xsl="http://www.w3.org/1999/XSL/Transform" match="Rotation">
    <tr>
      <td class="head2">Rotation</td>
      <td>A</td>
      <td>
        <xsl:value-of select="format-number(Alpha, $angRes)"/>
      </td>
      <td>B</td>
      <td>
        <xsl:value-of select="format-number(Beta, $angRes)"/>
      </td>
      <td>C</td>
      <td>
        <xsl:value-of select="format-number(Gamma, $angRes)"/>
      </td>
    </tr>
  </xsl:template>
  <xsl:template xmlns:xsl="http://www.w3.org/1999/XSL/Transform" match="Translation">
    <tr>
      <td class="head2">Translation</td>
      <td>X</td>
      <td>
        <xsl:value-of select="format-number(X, $linRes)"/>
      </td>
      <td>Y</td>
      <td>
        <xsl:value-of select="format-number(Y, $linRes)"/>
      </td>
      <td>Z</td>
      <td>
        <xsl:value-of select="format-number(Z, $linRes)"/>
      </td>
    </tr>
  </xsl:template>
  <xsl:template xmlns:xsl="http://www.w3.org/1999/XSL/Transform" match="NominalPoints">
    <p/>
    <div class="nominals">
      <table border="1" class="tab" cellpadding="4" cellspacing="0">
        <tr>
          <td class="head" colspan="8">Nominal Values</td>
        </tr>
        <tr class="head2">
          <td>N</td>
          <td>X</td>
          <td>Y</td>
          <td>Z</td>
          <td>I</td>
          <td>J</td>
          <td>K</td>
          <td>O</td>
        </tr>
        <xsl:for-each select="VectorPoint">
          <tr>
            <td>
              <xsl:value-of select="@num"/>
            </td>
            <xsl:for-each select="Coordinate/*">
              <td>
                <xsl:value-of select="format-number(., $linRes)"/>
              </td>
            </xsl:for-each>
            <xsl:for-each select="Vector/*">
              <td>
                <xsl:value-of select="format-number(., $vecRes)"/>
              </td>
            </xsl:for-each>
            <td>
              <xsl:value-of select="format-number(SurfaceOffset, $linRes)"/>
            </td>
          </tr>
        </xsl:for-each>
      </table>
    </div>
  </xsl:template>
  <xsl:template xmlns:xsl="http://www.w3.org/1999/XSL/Transform" match="ErrorPoints">
    <p/>
    <div class="errors">
      <table border="1" class="tab" cellpadding="4" cellspacing="0">
        <tr>
          <td class="head" colspan="8">Error Values</td>
        </tr>
        <tr class="head2">
          <td>N</td>
          <td>dX</td>
          <td>dY</td>
          <td>dZ</td>
          <td>U</td>
          <td>L</td>
          <td>D</td>
          <td/>
        </tr>
        <xsl:for-each select="Point">
          <tr>
            <td>
              <xsl:value-of select="@num"/>
            </td>
            <xsl:for-each select="XDeviation|YDeviation|ZDeviation|UpperTolerance|LowerTolerance">
              <td>
                <xsl:value-of select="format-number(., $linRes)"/>
              </td>
            </xsl:for-each>
            <td>
              <xsl:value-of select="format-number(Error, $linRes)"/>
            </td>
            <td>
              <xsl:value-of select="ErrorGraphic"/>
            </td>
          </tr>
        </xsl:for-each>
      </table>
    </div>
  </xsl:template>
  <xsl:template xmlns:xsl="http://www.w3.org/1999/XSL/Transform" match="Statistics">
    <p/>
    <div class="stats">
      <table border="1" class="tab" cellpadding="4" cellspacing="0">
        <tr>
          <td class="head" colspan="3">Statistical Data</td>
        </tr>
        <tr class="head2">
          <td>Mean</td>
          <td>Range</td>
          <td>Std Dev</td>
        </tr>
        <tr>
          <xsl:for-each select="*">
            <td>
              <xsl:value-of select="format-number(., $linRes)"/>
            </td>
          </xsl:for-each>
        </tr>
      </table>
    </div>
  </xsl:template>
  <xsl:template xmlns:xsl="http://www.w3.org/1999/XSL/Transform" match="State">
    <xsl:for-each select="Measurements/Measurement">
      <p/>
      <div class="state">
        <table border="1" class="tab" cellpadding="4" cellspacing="0">
          <tr>
            <td class="head" colspan="6"><xsl:value-of select="../../@type"/>: Measurement <xsl:value-of select="position()"/></td>
          </tr>
          <tr class="head2">
            <td>Range</td>
            <td>Mean</td>
            <td>Std Dev</td>
            <td>Points</td>
            <td>Invalid</td>
            <td>Out of Tolerance</td>
          </tr>
          <tr>
            <td>
              <xsl:value-of select="format-number(Statistics/Range, $linRes)"/>
            </td>
            <td>
              <xsl:value-of select="format-number(Statistics/Mean, $linRes)"/>
            </td>
            <td>
              <xsl:value-of select="format-number(Statistics/StdDev, $linRes)"/>
            </td>
            <td>
              <xsl:value-of select="Statistics/NumPoints"/>
            </td>
            <td>
              <xsl:value-of select="Statistics/InvalidCount"/>
            </td>
            <td>
              <xsl:value-of select="Statistics/OutTolCount"/>
            </td>
          </tr>
        </table>
        <p/>
        <table border="1" class="tab" cellpadding="4" cellspacing="0">
          <tr>
            <td class="head" colspan="15">Compared Points</td>
          </tr>
          <tr class="head2">
            <td>N</td>
            <td>X</td>
            <td>Y</td>
            <td>Z</td>
            <td>I</td>
            <td>J</td>
            <td>K</td>
            <td>mX</td>
            <td>mY</td>
            <td>mZ</td>
            <td>mI</td>
            <td>mJ</td>
            <td>mK</td>
            <td>ER</td>
            <td>D</td>
          </tr>
          <xsl:for-each select="Comparison/Point">
            <tr>
              <td>
                <xsl:value-of select="@num"/>
              </td>
              <xsl:for-each select="Nominal/Coordinate/*">
                <td>
                  <xsl:value-of select="format-number(., $linRes)"/>
                </td>
              </xsl:for-each>
              <xsl:for-each select="Nominal/Vector/*">
                <td>
                  <xsl:value-of select="format-number(., $vecRes)"/>
                </td>
              </xsl:for-each>
              <xsl:choose>
                <xsl:when test="Measured">
                  <xsl:for-each select="Measured/Coordinate/*">
                    <td>
                      <xsl:value-of select="format-number(., $linRes)"/>
                    </td>
                  </xsl:for-each>
                  <xsl:for-each select="Measured/Vector/*">
                    <td>
                      <xsl:value-of select="format-number(., $vecRes)"/>
                    </td>
                  </xsl:for-each>
                  <td>
                    <xsl:value-of select="format-number(Measured/ER, $linRes)"/>
                  </td>
                  <td>
                    <xsl:value-of select="format-number(Error, $linRes)"/>
                  </td>
                </xsl:when>
                <xsl:otherwise>
                  <td colspan="7">No match</td>
                  <td>
                    <xsl:value-of select="Error"/>
                  </td>
                </xsl:otherwise>
              </xsl:choose>
            </tr>
          </xsl:for-each>
        </table>
        <p/>
        <table border="1" class="tab" cellpadding="4" cellspacing="0">
          <tr>
            <td class="head" colspan="8">Raw Points</td>
          </tr>
          <tr class="head2">
            <td>N</td>
            <td>X</td>
            <td>Y</td>
            <td>Z</td>
            <td>I</td>
            <td>J</td>
            <td>K</td>
            <td>ER</td>
          </tr>
          <xsl:for-each select="Raw/Measured">
            <tr>
              <td>
                <xsl:value-of select="position()"/>
              </td>
              <xsl:for-each select="Coordinate/*">
                <td>
                  <xsl:value-of select="format-number(., $linRes)"/>
                </td>
              </xsl:for-each>
              <xsl:for-each select="Vector/*">
                <td>
                  <xsl:value-of select="format-number(., $vecRes)"/>
                </td>
              </xsl:for-each>
              <td>
                <xsl:value-of select="format-number(ER, $linRes)"/>
              </td>
            </tr>
          </xsl:for-each>
        </table>
      </div>
    </xsl:for-each>
  </xsl:template>
  <xsl:template xmlns:xsl="http://www.w3.org/1999/XSL/Transform" name="printFooter">
    <p/>
    <div class="footer">
      <center/>
    </div>
  </xsl:template>
</xsl:stylesheet>
