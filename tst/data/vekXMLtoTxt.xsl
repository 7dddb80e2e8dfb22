<?xml version="1.0" encoding="UTF-8"?>
<!-- Turns a measured-data XML report into the text report of the same data: the same
     sections, columns, widths and decimals, each line ended by CR LF. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text" encoding="UTF-8"/>

  <xsl:variable name="eol" select="'&#13;&#10;'"/>
  <xsl:variable name="spaces" select="'                                                  '"/>
  <xsl:variable name="rule" select="'===================================================================================================='"/>

  <xsl:template match="/">
    <xsl:apply-templates select="MeasuredData/*"/>
  </xsl:template>

  <xsl:template match="*"/>

  <!-- A number right-aligned in the width with the decimals; a negative value that rounds
       to zero keeps its sign, as the text report prints it. -->
  <xsl:template name="number">
    <xsl:param name="value"/>
    <xsl:param name="width"/>
    <xsl:param name="pattern"/>
    <xsl:variable name="formatted" select="format-number(number($value), $pattern)"/>
    <xsl:call-template name="right">
      <xsl:with-param name="text">
        <xsl:if test="starts-with(normalize-space($value), '-') and not(starts-with($formatted, '-'))">-</xsl:if>
        <xsl:value-of select="$formatted"/>
      </xsl:with-param>
      <xsl:with-param name="width" select="$width"/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="right">
    <xsl:param name="text"/>
    <xsl:param name="width"/>
    <xsl:value-of select="concat(substring($spaces, 1, $width - string-length($text)), $text)"/>
  </xsl:template>

  <xsl:template name="title">
    <xsl:param name="text"/>
    <xsl:value-of select="concat($eol, '      ', $text, $eol, '      ', substring($rule, 1, string-length($text)), $eol)"/>
  </xsl:template>

  <!-- The point's number: its tag when that is a whole number, else its count. -->
  <xsl:template name="point-number">
    <xsl:choose>
      <xsl:when test="string(number(Tag)) = string(Tag) and floor(number(Tag)) = number(Tag)">
        <xsl:call-template name="right">
          <xsl:with-param name="text" select="string(Tag)"/>
          <xsl:with-param name="width" select="4"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="right">
          <xsl:with-param name="text" select="string(@num)"/>
          <xsl:with-param name="width" select="4"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="CoordinateSystem[@title]">
    <xsl:variable name="heading" select="concat(@title, ':  ', @name)"/>
    <xsl:value-of select="concat($eol, '      ', $heading, $eol, '      ', substring($rule, 1, string-length($heading)), $eol)"/>
    <xsl:text>  Rotation    : A </xsl:text>
    <xsl:call-template name="number"><xsl:with-param name="value" select="Rotation/Alpha"/><xsl:with-param name="width" select="10"/><xsl:with-param name="pattern" select="'0.000'"/></xsl:call-template>
    <xsl:text> B </xsl:text>
    <xsl:call-template name="number"><xsl:with-param name="value" select="Rotation/Beta"/><xsl:with-param name="width" select="10"/><xsl:with-param name="pattern" select="'0.000'"/></xsl:call-template>
    <xsl:text> C </xsl:text>
    <xsl:call-template name="number"><xsl:with-param name="value" select="Rotation/Gamma"/><xsl:with-param name="width" select="10"/><xsl:with-param name="pattern" select="'0.000'"/></xsl:call-template>
    <xsl:value-of select="$eol"/>
    <xsl:text>  Translation : X </xsl:text>
    <xsl:call-template name="number"><xsl:with-param name="value" select="Translation/X"/><xsl:with-param name="width" select="10"/><xsl:with-param name="pattern" select="'0.0000'"/></xsl:call-template>
    <xsl:text> Y </xsl:text>
    <xsl:call-template name="number"><xsl:with-param name="value" select="Translation/Y"/><xsl:with-param name="width" select="10"/><xsl:with-param name="pattern" select="'0.0000'"/></xsl:call-template>
    <xsl:text> Z </xsl:text>
    <xsl:call-template name="number"><xsl:with-param name="value" select="Translation/Z"/><xsl:with-param name="width" select="10"/><xsl:with-param name="pattern" select="'0.0000'"/></xsl:call-template>
    <xsl:value-of select="$eol"/>
  </xsl:template>

  <xsl:template match="NominalPoints">
    <xsl:call-template name="title"><xsl:with-param name="text" select="'Nominal Values'"/></xsl:call-template>
    <xsl:value-of select="concat('   N    - X -    - Y -    - Z -      - I -      - J -      - K -    - O -', $eol)"/>
    <xsl:value-of select="concat('  ', substring($rule, 1, 71), $eol)"/>
    <xsl:for-each select="VectorPoint">
      <xsl:call-template name="point-number"/>
      <xsl:for-each select="Coordinate/X | Coordinate/Y | Coordinate/Z">
        <xsl:text> </xsl:text>
        <xsl:call-template name="number"><xsl:with-param name="value" select="."/><xsl:with-param name="width" select="8"/><xsl:with-param name="pattern" select="'0.0000'"/></xsl:call-template>
      </xsl:for-each>
      <xsl:for-each select="Vector/I | Vector/J | Vector/K">
        <xsl:text> </xsl:text>
        <xsl:call-template name="number"><xsl:with-param name="value" select="."/><xsl:with-param name="width" select="10"/><xsl:with-param name="pattern" select="'0.000000'"/></xsl:call-template>
      </xsl:for-each>
      <xsl:text> </xsl:text>
      <xsl:call-template name="number"><xsl:with-param name="value" select="SurfaceOffset"/><xsl:with-param name="width" select="8"/><xsl:with-param name="pattern" select="'0.0000'"/></xsl:call-template>
      <xsl:value-of select="$eol"/>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="ErrorPoints">
    <xsl:call-template name="title"><xsl:with-param name="text" select="'Error Values'"/></xsl:call-template>
    <xsl:value-of select="concat('   N   - dX -   - dY -   - dZ -    - U -    - L -    - D -', $eol)"/>
    <xsl:value-of select="concat('  ', substring($rule, 1, 68), $eol)"/>
    <xsl:for-each select="Point">
      <xsl:call-template name="point-number"/>
      <xsl:for-each select="XDeviation | YDeviation | ZDeviation | UpperTolerance | LowerTolerance | Error">
        <xsl:text> </xsl:text>
        <xsl:call-template name="number"><xsl:with-param name="value" select="."/><xsl:with-param name="width" select="8"/><xsl:with-param name="pattern" select="'0.0000'"/></xsl:call-template>
      </xsl:for-each>
      <xsl:value-of select="concat(' ', ErrorGraphic, $eol)"/>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="Statistics">
    <xsl:call-template name="title"><xsl:with-param name="text" select="'Statistical Data'"/></xsl:call-template>
    <xsl:value-of select="concat('    Mean    Range   Std Dev', $eol)"/>
    <xsl:value-of select="concat('  ', substring($rule, 1, 25), $eol)"/>
    <xsl:call-template name="number"><xsl:with-param name="value" select="Mean"/><xsl:with-param name="width" select="8"/><xsl:with-param name="pattern" select="'0.0000'"/></xsl:call-template>
    <xsl:text> </xsl:text>
    <xsl:call-template name="number"><xsl:with-param name="value" select="Range"/><xsl:with-param name="width" select="8"/><xsl:with-param name="pattern" select="'0.0000'"/></xsl:call-template>
    <xsl:text> </xsl:text>
    <xsl:call-template name="number"><xsl:with-param name="value" select="StandardDeviation"/><xsl:with-param name="width" select="8"/><xsl:with-param name="pattern" select="'0.0000'"/></xsl:call-template>
    <xsl:value-of select="$eol"/>
  </xsl:template>
</xsl:stylesheet>
