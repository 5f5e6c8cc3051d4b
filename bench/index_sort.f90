! The work of index_sort.cpp: an index quicksort (median of three,
! insertion below 12 elements) of doubles.
module isort
  implicit none
contains
  subroutine dsort(idx, keys, n)
    integer, intent(in) :: n
    integer, intent(out) :: idx(n)
    double precision, intent(in) :: keys(n)
    integer :: stack(2, 64), depth, lo, hi, i, j, m, t, v, k
    double precision :: pivot
    do i = 1, n
      idx(i) = i
    end do
    depth = 0
    lo = 1
    hi = n
    do
      do while (hi - lo >= 11)
        m = (lo + hi) / 2
        if (keys(idx(m)) < keys(idx(lo))) then; t = idx(m); idx(m) = idx(lo); idx(lo) = t; end if
        if (keys(idx(hi)) < keys(idx(lo))) then; t = idx(hi); idx(hi) = idx(lo); idx(lo) = t; end if
        if (keys(idx(hi)) < keys(idx(m))) then; t = idx(hi); idx(hi) = idx(m); idx(m) = t; end if
        pivot = keys(idx(m))
        i = lo
        j = hi
        do
          i = i + 1
          do while (keys(idx(i)) < pivot)
            i = i + 1
          end do
          j = j - 1
          do while (pivot < keys(idx(j)))
            j = j - 1
          end do
          if (i >= j) exit
          t = idx(i); idx(i) = idx(j); idx(j) = t
        end do
        depth = depth + 1
        if (j - lo > hi - j) then
          stack(:, depth) = (/ lo, j /)
          lo = j + 1
        else
          stack(:, depth) = (/ j + 1, hi /)
          hi = j
        end if
      end do
      do i = lo + 1, hi
        v = idx(i)
        k = i - 1
        do while (k >= lo)
          if (.not. keys(v) < keys(idx(k))) exit
          idx(k + 1) = idx(k)
          k = k - 1
        end do
        idx(k + 1) = v
      end do
      if (depth == 0) exit
      lo = stack(1, depth)
      hi = stack(2, depth)
      depth = depth - 1
    end do
  end subroutine

end module

program index_sort
  use isort
  implicit none
  integer, parameter :: n = 500000
  double precision, allocatable :: keys(:)
  integer, allocatable :: idx(:)
  integer(kind=8) :: s
  integer :: rep, i
  double precision :: check
  allocate(keys(n), idx(n))
  s = 12345
  check = 0
  do rep = 1, 20
    do i = 1, n
      s = iand(s * 1103515245_8 + 12345_8, 4294967295_8)
      keys(i) = dble(s) / 4294967296d0
    end do
    call dsort(idx, keys, n)
    check = check + keys(idx(n / 2))
  end do
  print '(F0.6)', check
end program
