// Precompiled header for targets that draw or show widgets.
#pragma once

#include "pch.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
