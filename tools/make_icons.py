#!/usr/bin/env python3
"""Draws the app's pictures (bar buttons, menu icons, logo, placeholders, share icons) as PNG files.

Every picture is written at 2x ("name@2x.png"), so its size in points is half its pixels.
Shapes are described in a unit square (0..1 on both axes, y downwards) and drawn with 4x4
supersampling so that edges are smooth. Run from anywhere:

    python3 tools/make_icons.py [output folder]   # default: resources/images
"""

import math
import os
import struct
import sys
import zlib

WHITE = (255, 255, 255)
THEME = (236, 105, 65)
GREY = (160, 160, 160)
LIGHT = (238, 238, 238)
GREEN = (46, 180, 80)
DARK = (110, 110, 110)
SAMPLES = 4


# Shapes: functions (x, y) -> bool over the unit square.
def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def polygon(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (x1, y1), (x2, y2) = points[i], points[(i + 1) % n]
            if (y1 > y) != (y2 > y):
                if x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                    hit = not hit
        return hit
    return inside


def segment(x0, y0, x1, y1, width):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def gear(cx, cy, r_out, r_body, r_hole, teeth):
    def tooth_at(x, y):
        angle = math.atan2(y - cy, x - cx)
        step = 2 * math.pi / teeth
        phase = (angle % step) / step
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        return 0.3 <= phase <= 0.7 and d2 <= r_out * r_out
    return minus(union(disc(cx, cy, r_body), tooth_at), disc(cx, cy, r_hole))


# Pictures.
def menu_icon():
    return union(rect(0.12, 0.2, 0.88, 0.29), rect(0.12, 0.455, 0.88, 0.545),
                 rect(0.12, 0.71, 0.88, 0.8))


def scan_icon():
    t, a, b, l = 0.08, 0.1, 0.9, 0.28
    corners = []
    for (cx, sx) in ((a, 1), (b, -1)):
        for (cy, sy) in ((a, 1), (b, -1)):
            corners.append(rect(min(cx, cx + sx * l), min(cy, cy + sy * t),
                                max(cx, cx + sx * l), max(cy, cy + sy * t)))
            corners.append(rect(min(cx, cx + sx * t), min(cy, cy + sy * l),
                                max(cx, cx + sx * t), max(cy, cy + sy * l)))
    return union(rect(0.2, 0.47, 0.8, 0.53), *corners)


def home_icon():
    roof = polygon([(0.5, 0.08), (0.94, 0.48), (0.06, 0.48)])
    body = rect(0.18, 0.44, 0.82, 0.9)
    door = rect(0.42, 0.62, 0.58, 0.9)
    return minus(union(roof, body), door)


def event_icon():
    frame = minus(rect(0.1, 0.18, 0.9, 0.9), rect(0.18, 0.36, 0.82, 0.82))
    rings = union(rect(0.28, 0.08, 0.36, 0.26), rect(0.64, 0.08, 0.72, 0.26))
    days = union(*[rect(0.26 + 0.18 * i, 0.46 + 0.18 * j, 0.38 + 0.18 * i, 0.56 + 0.18 * j)
                   for i in range(3) for j in range(2)])
    return union(frame, rings, days)


def user_icon():
    head = disc(0.5, 0.32, 0.2)
    body = minus(disc(0.5, 1.0, 0.42), rect(0, 0.93, 1, 1))
    return union(head, body)


def locations_icon():
    top = disc(0.5, 0.38, 0.3)
    tip = polygon([(0.24, 0.5), (0.76, 0.5), (0.5, 0.95)])
    return minus(union(top, tip), disc(0.5, 0.38, 0.12))


def service_icon():
    # A service bell: a dome on a base with a knob on top.
    dome = minus(disc(0.5, 0.72, 0.38), rect(0, 0.72, 1, 1))
    return union(dome, rect(0.06, 0.76, 0.94, 0.86), disc(0.5, 0.26, 0.07))


def headlines_icon():
    sheet = minus(rect(0.1, 0.12, 0.9, 0.88), rect(0.17, 0.19, 0.83, 0.81))
    lines = union(rect(0.26, 0.3, 0.74, 0.38), rect(0.26, 0.46, 0.74, 0.52),
                  rect(0.26, 0.6, 0.74, 0.66))
    return union(sheet, lines)


def setting_icon():
    return gear(0.5, 0.5, 0.48, 0.36, 0.16, 8)


def dropdown_arrow():
    return union(segment(0.15, 0.25, 0.5, 0.75, 0.16), segment(0.5, 0.75, 0.85, 0.25, 0.16))


def logo():
    # A ring with a tail for the letter and three bars of falling height beside it: a mark, not
    # a word. Drawn with x from 0 to 3 since the picture is three times as wide as high.
    letter = ring(0.5, 0.5, 0.4, 0.26)
    tail = segment(0.62, 0.64, 0.92, 0.94, 0.13)
    bars = union(rect(1.2, 0.2, 1.5, 0.8), rect(1.75, 0.32, 2.05, 0.8),
                 rect(2.3, 0.44, 2.6, 0.8))
    mark = union(letter, tail, bars)
    return lambda x, y: mark(x * 3, y)


def placeholder():
    # A light field with a grey box and a cross, the usual "nothing here" picture.
    box = minus(rect(0.32, 0.3, 0.68, 0.62), rect(0.35, 0.33, 0.65, 0.59))
    cross = union(segment(0.35, 0.33, 0.65, 0.59, 0.02), segment(0.65, 0.33, 0.35, 0.59, 0.02))
    return union(box, cross)


def timeline_icon():
    # A camera shutter: a ring of blades around an open centre.
    blades = []
    for k in range(6):
        a = 2 * math.pi * k / 6
        blades.append(segment(0.5 + 0.12 * math.cos(a), 0.5 + 0.12 * math.sin(a),
                              0.5 + 0.36 * math.cos(a + 1.0), 0.5 + 0.36 * math.sin(a + 1.0), 0.06))
    return union(ring(0.5, 0.5, 0.4, 0.33), *blades)


def chat_icon():
    # Two speech bubbles, the front one with a tail.
    back = disc(0.62, 0.4, 0.2)
    front = union(disc(0.4, 0.56, 0.24), polygon([(0.24, 0.7), (0.3, 0.86), (0.4, 0.76)]))
    return union(minus(back, disc(0.4, 0.56, 0.28)), front)


def delete_icon():
    cross = union(segment(0.34, 0.34, 0.66, 0.66, 0.07), segment(0.66, 0.34, 0.34, 0.66, 0.07))
    return union(ring(0.5, 0.5, 0.44, 0.38), cross)


def banner_placeholder():
    # A landscape picture: a sun over two hills, framed, on a light field. Drawn with x from 0
    # to 2.5 since the picture is two and a half times as wide as high.
    frame_ = minus(rect(0.85, 0.2, 1.65, 0.8), rect(0.88, 0.23, 1.62, 0.77))
    hills = union(polygon([(0.88, 0.77), (1.12, 0.45), (1.34, 0.77)]),
                  polygon([(1.18, 0.77), (1.4, 0.52), (1.62, 0.77)]))
    sun = disc(1.45, 0.36, 0.06)
    picture = union(frame_, hills, sun)
    return lambda x, y: picture(x * 2.5, y)


def tab_strip():
    # The booking panel's tab strip: a light field with a line along its foot.
    return rect(0.0, 0.88, 1.0, 0.92)


def filled():
    return rect(0.0, 0.0, 1.0, 1.0)


def skyline():
    # Towers of the city over a ground band that carries the price labels. Drawn with x from 0
    # to 2.56 since the picture is about two and a half times as wide as high.
    towers = union(rect(0.05, 0.45, 0.25, 1), rect(0.3, 0.25, 0.5, 1), rect(0.55, 0.5, 0.7, 1),
                   rect(0.78, 0.15, 0.98, 1), rect(1.05, 0.4, 1.25, 1), rect(1.32, 0.3, 1.45, 1),
                   rect(1.52, 0.1, 1.72, 1), rect(1.8, 0.45, 2.0, 1), rect(2.08, 0.28, 2.3, 1),
                   rect(2.36, 0.5, 2.52, 1), rect(0.86, 0.05, 0.9, 0.15), rect(1.6, 0.0, 1.64, 0.1))
    ground = rect(0, 0.72, 2.56, 1)
    city = union(towers, ground)
    return lambda x, y: city(x * 2.56, y)


def delete_button():
    # A filled button with a waste bin cut out of it, through which the row shows.
    lid = union(rect(0.28, 0.36, 0.72, 0.385), rect(0.42, 0.335, 0.58, 0.36))
    body = minus(rect(0.33, 0.4, 0.67, 0.62), union(rect(0.41, 0.43, 0.45, 0.59),
                                                    rect(0.55, 0.43, 0.59, 0.59)))
    return minus(filled(), union(lid, body))


def information_box():
    # The member card's face: white with a thin grey edge (it is stretched to the row's width).
    return minus(rect(0, 0, 1, 1), rect(0.008, 0.025, 0.992, 0.975))


def membership_title():
    # A person over three lines of a card, for the card's coloured strip. Drawn with y from 0
    # to 3 since the picture is three times as high as wide.
    person = union(disc(0.5, 0.45, 0.22), minus(disc(0.5, 1.25, 0.42), rect(0, 1.1, 1, 3)))
    lines = union(rect(0.15, 1.5, 0.85, 1.62), rect(0.15, 1.9, 0.85, 2.02),
                  rect(0.15, 2.3, 0.65, 2.42))
    mark = union(person, lines)
    return lambda x, y: mark(x, y * 3)


# Community: notices, events, headlines and their search
def notice_icon():
    # An envelope: its outline and the flap's two edges.
    outline = minus(rect(0.12, 0.25, 0.88, 0.75), rect(0.18, 0.31, 0.82, 0.69))
    flap = union(segment(0.15, 0.28, 0.5, 0.55, 0.06), segment(0.5, 0.55, 0.85, 0.28, 0.06))
    return union(outline, flap)


def slide_arrow(pointing_left):
    # A chevron in a dark round field, for the carousel's sides.
    tip, back = (0.36, 0.6) if pointing_left else (0.64, 0.4)
    chevron = union(segment(back, 0.3, tip, 0.5, 0.08), segment(tip, 0.5, back, 0.7, 0.08))
    return chevron


def share_icon():
    # Three linked dots.
    dots = union(disc(0.72, 0.25, 0.11), disc(0.28, 0.5, 0.11), disc(0.72, 0.75, 0.11))
    links = union(segment(0.28, 0.5, 0.72, 0.25, 0.06), segment(0.28, 0.5, 0.72, 0.75, 0.06))
    return union(dots, links)


def more_icon():
    # A plus in a ring: join in.
    plus = union(rect(0.46, 0.27, 0.54, 0.73), rect(0.27, 0.46, 0.73, 0.54))
    return union(ring(0.5, 0.5, 0.44, 0.37), plus)


def map_pin():
    # A drop-shaped pin with a hole.
    drop = union(disc(0.5, 0.36, 0.3), polygon([(0.24, 0.5), (0.5, 0.96), (0.76, 0.5)]))
    return minus(drop, disc(0.5, 0.36, 0.12))


def magnifier():
    return union(ring(0.42, 0.42, 0.3, 0.22), segment(0.62, 0.62, 0.88, 0.88, 0.1))


def search_box():
    # A white field with a thin grey edge (stretched to the bar's width).
    return minus(rect(0, 0, 1, 1), rect(0.004, 0.04, 0.996, 0.96))


COMMUNITY_PICTURES = [
    ("img_infromation_box", 40, 40, WHITE, notice_icon(), None),
    ("img_left_slide_icon", 60, 88, WHITE, slide_arrow(True), (60, 60, 60)),
    ("img_righe_slide_icon", 60, 88, WHITE, slide_arrow(False), (60, 60, 60)),
    ("btn_share_icon", 60, 60, WHITE, share_icon(), None),
    ("btn_more_icon", 60, 60, WHITE, more_icon(), None),
    ("quorin_activity_placeholder", 200, 200, GREY, placeholder(), LIGHT),
    ("comm_map_icon_foodpoint", 40, 56, THEME, map_pin(), None),
    ("btn_query_icon", 44, 44, WHITE, magnifier(), None),
    ("bg_searchbox", 600, 60, (200, 200, 200), search_box(), WHITE),
    ("img_search_icon", 36, 36, GREY, magnifier(), None),
]

def rounded_rect(x0, y0, x1, y1, r):
    core = union(rect(x0 + r, y0, x1 - r, y1), rect(x0, y0 + r, x1, y1 - r))
    corners = union(disc(x0 + r, y0 + r, r), disc(x1 - r, y0 + r, r),
                    disc(x0 + r, y1 - r, r), disc(x1 - r, y1 - r, r))
    return union(core, corners)


def tick(width):
    return union(segment(0.28, 0.52, 0.45, 0.7, width), segment(0.45, 0.7, 0.75, 0.32, width))


def checkbox(ticked):
    # A rounded box; the chosen one carries a tick.
    box = minus(rounded_rect(0.08, 0.08, 0.92, 0.92, 0.16), rounded_rect(0.16, 0.16, 0.84, 0.84, 0.1))
    return union(box, tick(0.12)) if ticked else box


def agree_mark(agreed):
    # A filled disc with the tick cut out when agreed, an empty ring before.
    if agreed:
        return minus(disc(0.5, 0.5, 0.45), tick(0.11))
    return ring(0.5, 0.5, 0.45, 0.37)


def wallet_icon():
    # A rounded square with a stroke sign cut out of it, as payment apps mark themselves.
    sign = union(rect(0.25, 0.3, 0.75, 0.38), rect(0.46, 0.18, 0.54, 0.52),
                 segment(0.3, 0.52, 0.72, 0.52, 0.08), segment(0.68, 0.52, 0.32, 0.82, 0.08),
                 segment(0.36, 0.6, 0.8, 0.8, 0.08))
    return minus(rounded_rect(0.04, 0.04, 0.96, 0.96, 0.2), sign)


def card_icon():
    # A card with three slanted stripes cut out of it.
    stripes = union(polygon([(0.22, 0.28), (0.36, 0.28), (0.28, 0.72), (0.14, 0.72)]),
                    polygon([(0.44, 0.28), (0.58, 0.28), (0.5, 0.72), (0.36, 0.72)]),
                    polygon([(0.66, 0.28), (0.8, 0.28), (0.72, 0.72), (0.58, 0.72)]))
    return minus(rounded_rect(0.04, 0.16, 0.96, 0.84, 0.1), stripes)


# (name, width px, height px, colour, shape, background)
PICTURES = [
    ("btn_menu_icon", 44, 44, WHITE, menu_icon(), None),
    ("btn_scan_icon", 44, 44, WHITE, scan_icon(), None),
    ("btn_setting_icon", 40, 40, WHITE, setting_icon(), None),
    ("btn_home_icon", 50, 50, THEME, home_icon(), None),
    ("btn_home_icon_event", 50, 50, THEME, event_icon(), None),
    ("btn_home_icon_user", 50, 50, THEME, user_icon(), None),
    ("btn_home_icon_locations", 50, 50, THEME, locations_icon(), None),
    ("btn_home_icon_service", 50, 50, THEME, service_icon(), None),
    ("btn_home_icon_headlines", 50, 50, THEME, headlines_icon(), None),
    ("btn_dropdown_arrow", 24, 16, GREY, dropdown_arrow(), None),
    ("img_logo", 180, 60, WHITE, logo(), None),
    ("placeholder640", 640, 640, GREY, placeholder(), LIGHT),
    ("img-picture-1", 750, 300, GREY, banner_placeholder(), LIGHT),
    ("pengyouquan", 120, 120, GREEN, timeline_icon(), WHITE),
    ("haoyou", 120, 120, GREEN, chat_icon(), WHITE),
    ("icon_delete", 90, 90, DARK, delete_icon(), None),
    ("tab_background", 640, 80, GREY, tab_strip(), LIGHT),
    ("btn_confirlm", 480, 80, THEME, filled(), None),
    ("image001", 640, 250, DARK, skyline(), LIGHT),
    ("img-title-bg", 180, 140, GREY, placeholder(), LIGHT),
    ("btn_del_icon", 104, 232, THEME, delete_button(), None),
    ("bg_informationbox", 600, 200, (214, 214, 214), information_box(), WHITE),
    ("img_membership_management_title", 60, 180, WHITE, membership_title(), None),
    ("checkbox_on", 40, 40, THEME, checkbox(True), None),
    ("checkbox_off", 40, 40, GREY, checkbox(False), None),
    ("img_agreecontract", 40, 40, THEME, agree_mark(True), None),
    ("img_unagreecontract", 40, 40, GREY, agree_mark(False), None),
    ("alipay", 60, 60, (0, 160, 233), wallet_icon(), None),
    ("icon_yudongchenggong_yinlian", 60, 60, (0, 120, 130), card_icon(), None),
] + COMMUNITY_PICTURES


# Office locations, the site pages and their older variants

ORANGE = (228, 82, 50)
PALE = (246, 246, 246)


def chevron_down():
    return union(segment(0.12, 0.28, 0.5, 0.72, 0.14), segment(0.5, 0.72, 0.88, 0.28, 0.14))


def chevron_up():
    return union(segment(0.12, 0.72, 0.5, 0.28, 0.14), segment(0.5, 0.28, 0.88, 0.72, 0.14))


def chevron_right():
    return union(segment(0.3, 0.12, 0.72, 0.5, 0.16), segment(0.72, 0.5, 0.3, 0.88, 0.16))


def card_edge():
    return minus(rect(0, 0, 1, 1), rect(0.02, 0.02, 0.98, 0.98))


def sad_face():
    eyes = union(disc(0.36, 0.4, 0.06), disc(0.64, 0.4, 0.06))
    mouth = minus(ring(0.5, 0.86, 0.26, 0.2), rect(0, 0.78, 1, 1))
    return union(ring(0.5, 0.5, 0.44, 0.38), eyes, mouth)


def price_tag():
    tag = polygon([(0.12, 0.5), (0.42, 0.14), (0.88, 0.14), (0.88, 0.86), (0.42, 0.86)])
    return minus(tag, disc(0.36, 0.5, 0.07))


def cup():
    body = minus(rect(0.16, 0.3, 0.7, 0.84), rect(0.24, 0.3, 0.62, 0.76))
    handle = ring(0.72, 0.52, 0.16, 0.08)
    return union(body, handle, rect(0.1, 0.86, 0.8, 0.92))


def manager():
    return union(disc(0.5, 0.3, 0.18), minus(disc(0.5, 0.98, 0.4), rect(0, 0.9, 1, 1)),
                 polygon([(0.44, 0.6), (0.56, 0.6), (0.5, 0.86)]))


def desk():
    return union(rect(0.08, 0.36, 0.92, 0.46), rect(0.14, 0.46, 0.22, 0.86),
                 rect(0.78, 0.46, 0.86, 0.86), rect(0.36, 0.14, 0.64, 0.32))


def door():
    return union(minus(rect(0.22, 0.08, 0.78, 0.92), rect(0.3, 0.16, 0.7, 0.92)),
                 disc(0.6, 0.54, 0.05))


def full():
    return rect(0, 0, 1, 1)


PICTURES += [
    ("img_background", 60, 60, (222, 222, 222), card_edge(), PALE),
    ("btn_dropbox_icon2", 24, 16, WHITE, chevron_down(), None),
    ("btn_dropbox_icon", 30, 20, GREY, chevron_down(), None),
    ("btn_back_up_icon", 30, 20, GREY, chevron_up(), None),
    ("btn_next_icon", 16, 28, GREY, chevron_right(), None),
    ("icon_tavo5t~iphone", 160, 160, GREY, placeholder(), LIGHT),
    ("sad~iphone", 120, 120, GREY, sad_face(), None),
    ("image_background_image~iphone", 40, 40, LIGHT, full(), None),
    ("lijizhufu_pre~iphone", 40, 40, ORANGE, full(), None),
    ("icon_zaixianxuanwei_jiage_orange-~iphone", 60, 60, ORANGE, price_tag(), None),
    ("icon_index_sheshi~iphone", 60, 60, ORANGE, cup(), None),
    ("icon_index_huodong~iphone", 60, 60, ORANGE, event_icon(), None),
    ("icon_kehujingli~iphone", 60, 60, ORANGE, manager(), None),
    ("icon_zaixiandingwei_leixing_grey~iphone", 40, 40, GREY, desk(), None),
    ("icon_duli_grey~iphone", 40, 40, GREY, door(), None),
    ("agree~iphone", 60, 60, (240, 200, 190), card_edge(), (253, 244, 241)),
]

# Services marketplace

BLUE = (0, 160, 233)


def vip_badge():
    # A rounded tag with a "V" cut out of it, drawn with x from 0 to 2 (twice as wide as high).
    tag = rounded_rect(0.04, 0.08, 1.96, 0.92, 0.3)
    letter = union(segment(0.72, 0.28, 1.0, 0.74, 0.14), segment(1.0, 0.74, 1.28, 0.28, 0.14))
    mark = minus(tag, letter)
    return lambda x, y: mark(x * 2, y)


def close_mark():
    cross = union(segment(0.34, 0.34, 0.66, 0.66, 0.08), segment(0.66, 0.34, 0.34, 0.66, 0.08))
    return union(ring(0.5, 0.5, 0.46, 0.4), cross)


PICTURES += [
    ("bg_rightmenu", 60, 60, (200, 200, 200), information_box(), WHITE),
    ("btn_close_icon", 60, 60, GREY, close_mark(), None),
    ("btn_zhifubao_icon", 32, 32, BLUE, wallet_icon(), None),
    ("img_vip", 48, 24, ORANGE, vip_badge(), None),
    ("quorin_activity_placeholder", 200, 200, GREY, placeholder(), LIGHT),
    ("menu_icon", 60, 60, LIGHT, full(), None),
    ("btn_list_off_icon", 60, 60, (200, 200, 200), information_box(), WHITE),
]


# Pictures of the account and settings screens.
def rounded_box(aspect, radius):
    # A box filling the picture with rounded corners; x runs from 0 to `aspect` (the picture is
    # that many times as wide as high), the radius is in the same units.
    def inside(x, y):
        x *= aspect
        cx = min(max(x, radius), aspect - radius)
        cy = min(max(y, radius), 1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return inside


def phone_icon():
    body = minus(rect(0.26, 0.06, 0.74, 0.94), rect(0.33, 0.16, 0.67, 0.76))
    return union(body, disc(0.5, 0.85, 0.04))


def lock_icon(open_shackle=False):
    shackle = minus(ring(0.5, 0.4, 0.24, 0.15), rect(0, 0.4, 1, 1))
    if open_shackle:
        shackle = minus(shackle, rect(0.55, 0.3, 1, 0.45))
    legs = union(rect(0.26, 0.38, 0.35, 0.5), rect(0.65, 0.38 if not open_shackle else 0.45,
                                                     0.74, 0.5))
    body = minus(rect(0.16, 0.48, 0.84, 0.94), disc(0.5, 0.68, 0.07))
    return union(shackle, legs, body)


def shield_icon():
    outline = polygon([(0.5, 0.06), (0.88, 0.2), (0.82, 0.62), (0.5, 0.94), (0.18, 0.62),
                       (0.12, 0.2)])
    inner = polygon([(0.5, 0.15), (0.79, 0.26), (0.74, 0.58), (0.5, 0.84), (0.26, 0.58),
                     (0.21, 0.26)])
    tick = union(segment(0.34, 0.5, 0.46, 0.62, 0.08), segment(0.46, 0.62, 0.68, 0.38, 0.08))
    return union(minus(outline, inner), tick)


def feedback_icon():
    bubble = union(rect(0.08, 0.14, 0.92, 0.7), polygon([(0.22, 0.68), (0.22, 0.9), (0.42, 0.68)]))
    lines = union(rect(0.22, 0.3, 0.78, 0.36), rect(0.22, 0.46, 0.62, 0.52))
    return minus(bubble, lines)


def about_icon():
    return minus(disc(0.5, 0.5, 0.44), union(rect(0.45, 0.42, 0.55, 0.76), disc(0.5, 0.29, 0.06)))


def book_icon():
    left = polygon([(0.08, 0.2), (0.48, 0.28), (0.48, 0.9), (0.08, 0.82)])
    right = polygon([(0.52, 0.28), (0.92, 0.2), (0.92, 0.82), (0.52, 0.9)])
    return union(left, right)


def bin_icon():
    lid = union(rect(0.14, 0.18, 0.86, 0.26), rect(0.4, 0.1, 0.6, 0.18))
    can = minus(polygon([(0.2, 0.3), (0.8, 0.3), (0.74, 0.92), (0.26, 0.92)]),
                union(rect(0.36, 0.4, 0.42, 0.82), rect(0.58, 0.4, 0.64, 0.82)))
    return union(lid, can)


def portrait_placeholder():
    return union(disc(0.5, 0.38, 0.18), minus(disc(0.5, 0.98, 0.36), rect(0, 0.9, 1, 1)))


def version_icon():
    # The app's mark, a ring with a tail, white on the theme colour.
    return union(ring(0.5, 0.5, 0.3, 0.19), segment(0.59, 0.6, 0.8, 0.81, 0.1))


PICTURES += [
    ("img_icon02", 50, 50, THEME, user_icon(), None),
    ("img_icon03", 50, 50, THEME, phone_icon(), None),
    ("img_icon04", 50, 50, THEME, lock_icon(), None),
    ("img_icon05", 50, 50, THEME, feedback_icon(), None),
    ("img_icon06", 50, 50, THEME, about_icon(), None),
    ("img_icon07", 50, 50, THEME, book_icon(), None),
    ("img_icon08", 50, 50, THEME, bin_icon(), None),
    ("btn_list_on_icon", 520, 80, THEME, rounded_box(6.5, 0.15), None),
    ("btn_confirm_icon_short", 440, 80, THEME, rounded_box(5.5, 0.15), None),
    ("img-head_portrait-icon", 200, 200, GREY, portrait_placeholder(), LIGHT),
    ("img_phone_icom_black", 40, 40, DARK, phone_icon(), None),
    ("img_securitycode_black", 40, 40, DARK, shield_icon(), None),
    ("img_old_passwrod_icon_black", 40, 40, DARK, lock_icon(True), None),
    ("img_new_passwrod_icon_black", 40, 40, DARK, lock_icon(), None),
    ("icon_banbenxinxi_icon", 160, 160, WHITE, version_icon(), THEME),
]


def header_backdrop():
    # The member centre's header card: a pale city along the foot of a theme-coloured card.
    city = skyline()
    return lambda x, y: y > 0.45 and city(x, (y - 0.45) / 0.55)


PICTURES += [
    ("img_head_portrait_backgurond", 600, 300, (244, 150, 118), header_backdrop(), THEME),
]


# Pictures of the member centre's visits, floor managers, FAQ and events.
def question_mark():
    # A disc with a question mark cut out of it.
    hook = minus(ring(0.5, 0.38, 0.17, 0.09), rect(0.3, 0.38, 0.5, 0.62))
    stem = rect(0.455, 0.5, 0.545, 0.64)
    return minus(disc(0.5, 0.5, 0.46), union(hook, stem, disc(0.5, 0.76, 0.06)))


def answer_mark():
    # A disc with an "A" cut out of it.
    legs = union(segment(0.5, 0.24, 0.32, 0.76, 0.1), segment(0.5, 0.24, 0.68, 0.76, 0.1))
    return minus(disc(0.5, 0.5, 0.46), union(legs, rect(0.38, 0.54, 0.62, 0.62)))


def envelope_icon():
    body = minus(rect(0.1, 0.22, 0.9, 0.78), rect(0.16, 0.28, 0.84, 0.72))
    flap = union(segment(0.14, 0.26, 0.5, 0.55, 0.07), segment(0.86, 0.26, 0.5, 0.55, 0.07))
    return union(body, flap)


def tall_event_icon():
    # The events' calendar mark on the upper half of a strip twice as high as wide.
    mark = event_icon()
    return lambda x, y: y * 2 <= 1 and mark(x, y * 2)


PICTURES += [
    ("img_my_activity", 40, 80, WHITE, tall_event_icon(), None),
    ("icon_changjianwenti_question~iphone", 50, 50, THEME, question_mark(), None),
    ("icon__changjianwenti_answer~iphone", 50, 50, ORANGE, answer_mark(), None),
    ("icon_kehujingli_phone~iphone", 40, 40, THEME, phone_icon(), None),
    ("icon_kehujingli_e-mail~iphone", 40, 40, THEME, envelope_icon(), None),
    ("index_image~iphone", 640, 400, (248, 170, 140), skyline(), THEME),
]


def render(width, height, colour, shape, background):
    rows = []
    for py in range(height):
        row = bytearray([0])  # filter: none
        for px in range(width):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / width
                    y = (py + (sy + 0.5) / SAMPLES) / height
                    if shape(x, y):
                        hits += 1
            cover = hits / (SAMPLES * SAMPLES)
            if background is None:
                row += bytes(colour) + bytes([round(255 * cover)])
            else:
                mixed = [round(b + (c - b) * cover) for c, b in zip(colour, background)]
                row += bytes(mixed) + bytes([255])
        rows.append(bytes(row))
    return b"".join(rows)


def png(width, height, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "images")
    os.makedirs(out, exist_ok=True)
    for name, width, height, colour, shape, background in PICTURES:
        # "sad~iphone" is written "sad@2x~iphone.png": the scale before the device, as the
        # toolkit looks for it.
        stem, tilde, device = name.partition("~")
        path = os.path.join(out, stem + "@2x" + tilde + device + ".png")
        with open(path, "wb") as f:
            f.write(png(width, height, render(width, height, colour, shape, background)))
        print(f"{path}: {width // 2} x {height // 2} pt")


if __name__ == "__main__":
    main()
