// A part of the browser feature.
#pragma once
