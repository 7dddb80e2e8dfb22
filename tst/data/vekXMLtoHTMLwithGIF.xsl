<?xml version="1.0" encoding="UTF-8"?>
<!-- Shows a measured-data XML report as an HTML page with its user data: an entry that
     names a picture (.gif, .png, .jpg) is shown as that picture, any other as a paragraph;
     then the alignments, the nominal values, the errors and the statistics as tables. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>

  <xsl:template match="/">
    <html>
      <head><title>Measured Data</title></head>
      <body>
        <xsl:apply-templates select="MeasuredData/UserData" mode="user"/>
        <h1>Measured Data</h1>
        <xsl:apply-templates select="MeasuredData/*"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="*"/>

  <xsl:template match="UserData" mode="user">
    <xsl:variable name="suffix" select="translate(substring(., string-length(.) - 3), 'GIFPNJ', 'gifpnj')"/>
    <xsl:choose>
      <xsl:when test="$suffix = '.gif' or $suffix = '.png' or $suffix = '.jpg'">
        <img src="{.}" alt="{@Id}"/>
      </xsl:when>
      <xsl:otherwise><p class="{@Id}"><xsl:value-of select="."/></p></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="CoordinateSystem">
    <h2><xsl:value-of select="concat(@title, ': ', @name)"/></h2>
    <table border="1">
      <tr><th/><th>X / A</th><th>Y / B</th><th>Z / C</th></tr>
      <tr><th>Rotation</th><td><xsl:value-of select="format-number(Rotation/Alpha, '0.000')"/></td><td><xsl:value-of select="format-number(Rotation/Beta, '0.000')"/></td><td><xsl:value-of select="format-number(Rotation/Gamma, '0.000')"/></td></tr>
      <tr><th>Translation</th><td><xsl:value-of select="format-number(Translation/X, '0.0000')"/></td><td><xsl:value-of select="format-number(Translation/Y, '0.0000')"/></td><td><xsl:value-of select="format-number(Translation/Z, '0.0000')"/></td></tr>
    </table>
  </xsl:template>

  <xsl:template match="NominalPoints">
    <h2>Nominal Values</h2>
    <table border="1">
      <tr><th>N</th><th>Tag</th><th>X</th><th>Y</th><th>Z</th><th>I</th><th>J</th><th>K</th><th>O</th></tr>
      <xsl:for-each select="VectorPoint">
        <tr>
          <td><xsl:value-of select="@num"/></td>
          <td><xsl:value-of select="Tag"/></td>
          <xsl:for-each select="Coordinate/*"><td><xsl:value-of select="format-number(., '0.0000')"/></td></xsl:for-each>
          <xsl:for-each select="Vector/*"><td><xsl:value-of select="format-number(., '0.000000')"/></td></xsl:for-each>
          <td><xsl:value-of select="format-number(SurfaceOffset, '0.0000')"/></td>
        </tr>
      </xsl:for-each>
    </table>
  </xsl:template>

  <xsl:template match="ErrorPoints">
    <h2>Error Values</h2>
    <table border="1">
      <tr><th>N</th><th>Tag</th><th>dX</th><th>dY</th><th>dZ</th><th>U</th><th>L</th><th>D</th><th/></tr>
      <xsl:for-each select="Point | InvalidPoint">
        <tr>
          <td><xsl:value-of select="@num"/></td>
          <td><xsl:value-of select="Tag"/></td>
          <xsl:choose>
            <xsl:when test="self::Point">
              <xsl:for-each select="XDeviation | YDeviation | ZDeviation | UpperTolerance | LowerTolerance | Error">
                <td><xsl:value-of select="format-number(., '0.0000')"/></td>
              </xsl:for-each>
              <td style="color:{Color}"><xsl:value-of select="ErrorGraphic"/></td>
            </xsl:when>
            <xsl:otherwise><td colspan="7">Invalid Error</td></xsl:otherwise>
          </xsl:choose>
        </tr>
      </xsl:for-each>
    </table>
  </xsl:template>

  <xsl:template match="Statistics">
    <h2>Statistical Data</h2>
    <table border="1">
      <tr><th>Mean</th><th>Range</th><th>Std Dev</th></tr>
      <tr>
        <td><xsl:value-of select="format-number(Mean, '0.0000')"/></td>
        <td><xsl:value-of select="format-number(Range, '0.0000')"/></td>
        <td><xsl:value-of select="format-number(StandardDeviation, '0.0000')"/></td>
      </tr>
    </table>
  </xsl:template>
</xsl:stylesheet>
